/*
 * Drives the activity search dialog as a user would and checks which rows of vtv1 the shared
 * record set vtv1_all lists afterwards. A test builds its own AppFixture, fills the table through
 * addActivities(), queues with Modal::next() the steps to run inside the dialog and then calls
 * exec(), which blocks until the dialog closes. The steps must therefore be queued before exec()
 * and must lead to the dialog closing, by a search or by reject(). Results are compared as lists
 * of keys, highest first. The clock is fixed before each test because the date picker opens on the
 * clock's day.
 */
#include "SearchDriving.h"

#include "activities/Tfind_jihua.h"
#include "core/Clock.h"

#include <QDateEdit>

using namespace SearchDriving;

namespace {

// Columns that row() fills with empty text unless an activity gives its own value. Activity 4
// leaves out e12 and so stores empty text there, while activity 5 stores null, and the tests
// depend on that difference.
const QStringList Searched{"e5", "e11", "e12", "e3", "e6", "e8", "e7"};
// The day of activities 1, 2 and 5. The others lie outside it, so a picker that restricted the
// search without being touched would show up as lost rows.
const QDateTime Now(QDate(2008, 3, 7), QTime(12, 0));

// Six activities (keys 1 to 6); 5 holds no value in one searched column, 6
// holds empty text everywhere but its kind.
bool addActivities(AppFixture &f)
{
    TData_in *d = f.data();
    const QList<QVariantMap> activities{
        {{"e5", "拜访"}, {"e11", "张三"}, {"e12", "Zhang San"}, {"e3", "2008-03-07 09:05"}, {"e6", "高"},
         {"e8", "30分"}, {"e7", "初次拜访"}},
        {{"e5", "沟通"}, {"e11", "李四"}, {"e12", "Li"}, {"e3", "2008-03-07 14:00"}, {"e6", "中"},
         {"e8", "1小时"}, {"e7", "电话沟通"}},
        {{"e5", "拜访"}, {"e11", "老张明"}, {"e12", "O'Neil"}, {"e3", "2008-03-08 10:00"}, {"e6", "低"},
         {"e8", "5分"}, {"e7", "产品演示"}},
        {{"e5", "计划"}, {"e11", "王五"}, {"e3", "2008-04-01 08:00"}, {"e6", "高"}, {"e8", "1天"},
         {"e7", "制定方案"}},
        {{"e5", "拜访"}, {"e11", "赵六"}, {"e12", Null}, {"e3", "2008-03-07 10:00"}},
        {{"e5", "拜访"}},
    };
    bool ok = true;
    for (const QVariantMap &a : activities)
        ok = ok && insert(d, "vtv1", row(Searched, a));
    // The inserts go straight to the table, so the record set has to run its query again to list
    // them.
    return ok && d->vtv1_all->rerun();
}

QComboBox *box(QWidget *w, const QString &name)
{
    return qobject_cast<QComboBox *>(fieldNamed(w, name));
}

} // namespace

class SearchActivitiesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setNow(Now); }

    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    // Each row clicks its kind first. The text beside it stays empty because enter() ignores the
    // text for a radio button, and the target box of a kind is hidden until that kind is chosen.
    void findsActivitiesOfTheKindMatchingEveryField_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        // Activity 3 is on 8 March and 6 has an empty time. Were the picker's 7 March applied, 5
        // and 1 would remain.
        QTest::newRow("kind only: the untouched picker restricts nothing")
            << Criteria{{"拜访", ""}} << QList<int>{6, 5, 3, 1};
        QTest::newRow("a name finds an activity holding no value elsewhere")
            << Criteria{{"拜访", ""}, {"客户名(中文)", "赵"}} << QList<int>{5};
        // The % typed here acts as a wildcard: it matches the empty text of activity 6 but not the
        // null of activity 5.
        QTest::newRow("text never matches no value")
            << Criteria{{"拜访", ""}, {"客户名(英文)", "%"}} << QList<int>{6, 3, 1};
        QTest::newRow("picker changed") << Criteria{{"拜访", ""}, {"日期", "2008-03-08"}} << QList<int>{3};
        QTest::newRow("picker changed to a day without that kind")
            << Criteria{{"沟通", ""}, {"日期", "2008-03-08"}} << QList<int>{};
        QTest::newRow("part of the Chinese name") << Criteria{{"拜访", ""}, {"客户名(中文)", "张"}}
                                                  << QList<int>{3, 1};
        QTest::newRow("English name ignores case") << Criteria{{"拜访", ""}, {"客户名(英文)", "zhang"}}
                                                   << QList<int>{1};
        QTest::newRow("a quote is a character") << Criteria{{"拜访", ""}, {"客户名(英文)", "'"}}
                                                << QList<int>{3};
        QTest::newRow("priority") << Criteria{{"拜访", ""}, {"优先级", "高"}} << QList<int>{1};
        QTest::newRow("duration typed") << Criteria{{"拜访", ""}, {"持续时间", "分"}} << QList<int>{3, 1};
        QTest::newRow("part of a duration")
            << Criteria{{"沟通", ""}, {"持续时间", "1"}} << QList<int>{2};
        QTest::newRow("_ matches one character") << Criteria{{"沟通", ""}, {"持续时间", "1_时"}}
                                                 << QList<int>{2};
        QTest::newRow("target of the kind") << Criteria{{"拜访", ""}, {"目标拜访", "产品演示"}}
                                            << QList<int>{3};
        QTest::newRow("plan") << Criteria{{"计划", ""}, {"持续时间", "1天"}} << QList<int>{4};
        QTest::newRow("nothing found") << Criteria{{"计划", ""}, {"客户名(中文)", "张"}} << QList<int>{};
    }

    void findsActivitiesOfTheKindMatchingEveryField()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addActivities(f));

        // search() only clicks; the dialog must close itself, or exec() would not return. No
        // answer to a message box is queued, even for the rows that expect nothing.
        search(f.forms().find_jihua(), criteria);

        QVERIFY(!f.forms().find_jihua()->isVisible());
        QCOMPARE(keys(f.data()->vtv1_all), expected);
        // No message, also when nothing was found.
        QCOMPARE(Modal::takeMessages(), QStringList{});
    }

    void withoutAKindNothingHappens()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addActivities(f));
        const QString before = f.data()->vtv1_all->statement();
        bool stayedOpen = false;
        Modal::next([&stayedOpen](QWidget *w) {
            QVERIFY(enter(w, "客户名(中文)", "张"));
            Modal::clickButton(w, "搜 索");
            stayedOpen = w->isVisible();
            // The dialog is still open here, so it has to be closed by hand for exec() to return.
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_jihua()->exec();
        QVERIFY(stayedOpen);
        // An unchanged statement shows that no search ran, which the row count alone would not
        // tell from a search that finds all six.
        QCOMPARE(f.data()->vtv1_all->statement(), before);
        QCOMPARE(keys(f.data()->vtv1_all).size(), 6);
    }

    void eachKindShowsItsOwnTargetsAndKeepsItsChoice()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addActivities(f));
        Modal::next([](QWidget *w) {
            // isVisible() is true only while the window itself is shown, so these checks have to
            // run inside the handler.
            for (const char *name : {"目标沟通", "目标拜访", "目标计划"})
                QVERIFY(!box(w, name)->isVisible());
            QVERIFY(enter(w, "拜访", ""));
            QVERIFY(box(w, "目标拜访")->isVisible());
            QVERIFY(!box(w, "目标沟通")->isVisible() && !box(w, "目标计划")->isVisible());
            QVERIFY(enter(w, "目标拜访", "产品演示"));
            QVERIFY(enter(w, "沟通", ""));
            QVERIFY(box(w, "目标沟通")->isVisible() && !box(w, "目标拜访")->isVisible());
            QVERIFY(enter(w, "目标沟通", "报价"));
            QVERIFY(enter(w, "拜访", ""));
            QCOMPARE(box(w, "目标拜访")->currentText(), QString("产品演示"));
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_jihua()->exec();
        // The 报价 chosen for the other kind must not count: together with 产品演示 it would leave no
        // activity.
        QCOMPARE(keys(f.data()->vtv1_all), (QList<int>{3}));
    }

    void pickerChangedAndBackStillRestricts()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addActivities(f));
        Modal::next([](QWidget *w) {
            QVERIFY(enter(w, "拜访", ""));
            auto *picker = qobject_cast<QDateEdit *>(fieldNamed(w, "日期"));
            QCOMPARE(picker->text(), QString("2008-03-07"));
            picker->setFocus();
            // Up and Down step the current section, so the day goes from 7 to 8 and back.
            picker->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(picker, Qt::Key_Up);
            QTest::keyClick(picker, Qt::Key_Down);
            QCOMPARE(picker->text(), QString("2008-03-07"));
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_jihua()->exec();
        // What counts is that the picker was changed, not that its date differs from the opening
        // one: with 7 March in force, 6 and 3 drop out of the kind.
        QCOMPARE(keys(f.data()->vtv1_all), (QList<int>{5, 1}));
    }

    void everythingStartsAfreshEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addActivities(f));
        Modal::next([](QWidget *w) {
            for (const auto &[name, text] : Criteria{{"计划", ""}, {"目标计划", "准备报价"}, {"客户名(中文)", "a"},
                                                     {"客户名(英文)", "b"}, {"优先级", "低"},
                                                     {"持续时间", "5天"}, {"日期", "2009-01-01"}})
                QVERIFY2(enter(w, name, text), qPrintable(name));
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_jihua()->exec();
        // The dialog opens a second time on a later day, so a picker that kept the date of its
        // first opening would be caught.
        Clock::setNow(Now.addDays(1));
        Modal::next([](QWidget *w) {
            for (const char *kind : {"沟通", "拜访", "计划"})
                QVERIFY(!qobject_cast<QRadioButton *>(fieldNamed(w, kind))->isChecked());
            for (const char *name : {"目标沟通", "目标拜访", "目标计划"}) {
                QVERIFY(!box(w, name)->isVisible());
                QCOMPARE(box(w, name)->currentIndex(), -1);
            }
            for (const char *name : {"客户名(中文)", "客户名(英文)"})
                QCOMPARE(qobject_cast<QLineEdit *>(fieldNamed(w, name))->text(), QString());
            QCOMPARE(box(w, "优先级")->currentText(), QString());
            QCOMPARE(box(w, "持续时间")->currentText(), QString());
            QCOMPARE(qobject_cast<QDateEdit *>(fieldNamed(w, "日期"))->text(), QString("2008-03-08"));
            // The picker shows the new day, yet restricts nothing.
            QVERIFY(enter(w, "拜访", ""));
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_jihua()->exec();
        QCOMPARE(keys(f.data()->vtv1_all), (QList<int>{6, 5, 3, 1}));
    }

    void offersTheDurationsAndPriorities()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QComboBox *durations = box(f.forms().find_jihua(), "持续时间");
        QStringList items;
        for (int i = 0; i < durations->count(); ++i)
            items << durations->itemText(i);
        QCOMPARE(items, (QStringList{"0分", "5分", "10分", "15分", "30分", "45分", "1小时", "2小时", "3小时",
                                     "8小时", "1天", "5天", "30天"}));
        QComboBox *priorities = box(f.forms().find_jihua(), "优先级");
        QCOMPARE(priorities->count(), 3);
        QVERIFY(priorities->isEditable() && durations->isEditable());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(SearchActivitiesTest)
#include "tst_search_activities.moc"
