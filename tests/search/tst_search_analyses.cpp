/*
 * Checks the analysis search dialog: what is typed, picked or dated in it must decide which rows
 * of vtv2 the record set vtv2_all lists, and a search that finds nothing must show one message.
 * addAnalyses() also fills vtv4, whose record set supplies the entries of the product drop-down.
 * Handlers queued with Modal::next() run once exec() has opened the dialog and have to bring about
 * its closing. The last tests type into single fields and read back which characters were kept.
 */
#include "SearchDriving.h"

#include "analyses/Tfind_fenxi.h"
#include "core/Clock.h"

#include <QDateEdit>

using namespace SearchDriving;

namespace {

// h4, h5 and h6 are left out because they hold numbers: each analysis gives its own, and empty
// text must not stand in for them.
const QStringList Searched{"h12", "h13", "h2", "h7", "h3", "h10", "h9", "h8"};
const QDateTime Now(QDate(2008, 3, 7), QTime(12, 0));

// Three products and six analyses (keys 1 to 6); 4 and 6 hold no value in a
// searched column, 5 holds empty texts and zero numbers.
bool addAnalyses(AppFixture &f)
{
    TData_in *d = f.data();
    bool ok = insert(d, "vtv4", {{"o1", "软件"}}) && insert(d, "vtv4", {{"o1", "服务器配件"}})
              && insert(d, "vtv4", {{"o1", "服务器"}});
    const QList<QVariantMap> analyses{
        {{"h12", "张三"}, {"h13", "Zhang"}, {"h2", "服务器"}, {"h4", 15}, {"h5", 100}, {"h6", 1500},
         {"h7", "2008-03-07"}, {"h3", "新客户销售"}, {"h10", "暂无"}, {"h9", "初步接洽"}, {"h8", "3%"}},
        {{"h12", "李四"}, {"h13", "Li"}, {"h2", "服务器配件"}, {"h4", 150}, {"h5", 20}, {"h6", 3000},
         {"h7", "2008-04-01"}, {"h3", "续约"}, {"h10", "本地同行"}, {"h9", "需求确认"}, {"h8", "30%"}},
        {{"h12", "老张"}, {"h13", "O'Hara"}, {"h2", "软件"}, {"h4", 215}, {"h5", 8}, {"h6", 1720},
         {"h7", "2008-03-07"}, {"h3", "续约"}, {"h10", "暂无"}, {"h9", "初步接洽"}, {"h8", "35%"}},
        {{"h12", "王五"}, {"h13", Null}, {"h2", "软件"}, {"h4", 51}, {"h5", 1}, {"h6", 51},
         {"h7", "2008-05-05"}, {"h8", "50%"}},
        {{"h4", 0}, {"h5", 0}, {"h6", 0}},
        {{"h12", "赵六"}, {"h4", Null}, {"h5", 3}, {"h6", 3}},
    };
    for (const QVariantMap &a : analyses)
        ok = ok && insert(d, "vtv2", row(Searched, a));
    // Both sets run again, vtv4_all because the product drop-down shows the rows it lists.
    return ok && d->vtv2_all->rerun() && d->vtv4_all->rerun();
}

} // namespace

class SearchAnalysesTest : public QObject {
    Q_OBJECT
private slots:
    // A day that no analysis holds, so an untouched picker that restricted the search would empty
    // the result.
    void init() { Clock::setNow(Now.addDays(1)); }

    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void findsAnalysesMatchingEveryCriterion_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("nothing typed: every analysis, also those holding no value")
            << Criteria{} << QList<int>{6, 5, 4, 3, 2, 1};
        QTest::newRow("a name finds an analysis holding no value elsewhere")
            << Criteria{{"客户名(中文)", "王"}} << QList<int>{4};
        // Analysis 6 has a null h4; an untouched quantity field must add no condition, since null
        // matches no pattern.
        QTest::newRow("a name finds an analysis holding no number")
            << Criteria{{"客户名(中文)", "赵"}} << QList<int>{6};
        QTest::newRow("text never matches no value") << Criteria{{"客户名(英文)", "%"}} << QList<int>{6, 5, 3, 2, 1};
        // Numbers are compared as text: 15 is contained in 15, 150 and 215 but not in 51.
        QTest::newRow("quantity by its decimal text") << Criteria{{"数量", "15"}} << QList<int>{3, 2, 1};
        QTest::newRow("probability 3") << Criteria{{"概率", "3"}} << QList<int>{3, 2, 1};
        // The _ stands for exactly one character, so 5_ fits 50% and the end of 35%, but neither
        // 3% nor 30%.
        QTest::newRow("probability with _") << Criteria{{"概率", "5_"}} << QList<int>{4, 3};
        QTest::newRow("product name contained") << Criteria{{"目标产品", "服务器"}} << QList<int>{2, 1};
        QTest::newRow("unit price") << Criteria{{"单价", "10"}} << QList<int>{1};
        QTest::newRow("total") << Criteria{{"总计", "17"}} << QList<int>{3};
        QTest::newRow("picker changed") << Criteria{{"预计签单日期", "2008-03-07"}} << QList<int>{3, 1};
        QTest::newRow("sales type") << Criteria{{"销售类型", "续约"}} << QList<int>{3, 2};
        QTest::newRow("competitor and stage")
            << Criteria{{"主要竞争对手", "暂无"}, {"销售进程", "初步接洽"}} << QList<int>{3, 1};
        QTest::newRow("Chinese name part") << Criteria{{"客户名(中文)", "张"}} << QList<int>{3, 1};
        QTest::newRow("English name, quote, any case") << Criteria{{"客户名(英文)", "o'h"}} << QList<int>{3};
        QTest::newRow("nothing found") << Criteria{{"客户名(中文)", "不存在"}} << QList<int>{};
    }

    void findsAnalysesMatchingEveryCriterion()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addAnalyses(f));

        // OK is queued only for rows that expect nothing, since only these should bring up the
        // message box.
        search(f.forms().find_fenxi(), criteria, expected.isEmpty());

        QVERIFY(!f.forms().find_fenxi()->isVisible());
        QCOMPARE(keys(f.data()->vtv2_all), expected);
        QCOMPARE(Modal::takeMessages(), expected.isEmpty() ? QStringList{"没有找到记录"} : QStringList{});
    }

    void pickerChangedAndBackStillRestricts()
    {
        // Overrides the day set by init(), so that the picker opens on the date of analyses 1 and
        // 3.
        Clock::setNow(Now);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addAnalyses(f));
        Modal::next([](QWidget *w) {
            auto *picker = qobject_cast<QDateEdit *>(fieldNamed(w, "预计签单日期"));
            QCOMPARE(picker->text(), QString("2008-03-07"));
            picker->setFocus();
            picker->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(picker, Qt::Key_Up);
            QTest::keyClick(picker, Qt::Key_Down);
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_fenxi()->exec();
        // The picker shows the day it opened on, yet the two key presses count as a change and the
        // other four analyses drop out.
        QCOMPARE(keys(f.data()->vtv2_all), (QList<int>{3, 1}));
    }

    void everythingStartsAfreshEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addAnalyses(f));
        // One list serves both openings: the first enters each text, the second looks at the same
        // fields. The handlers capture it by reference, which holds because exec() returns before
        // it goes out of scope.
        const Criteria typed{{"客户名(中文)", "张"}, {"客户名(英文)", "z"}, {"目标产品", "软件"}, {"数量", "1"},
                             {"单价", "2"}, {"总计", "3"}, {"预计签单日期", "2009-01-01"}, {"销售类型", "续约"},
                             {"主要竞争对手", "暂无"}, {"销售进程", "需求确认"}, {"概率", "9"}};
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed)
                QVERIFY2(enter(w, name, text), qPrintable(name));
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_fenxi()->exec();
        QCOMPARE(keys(f.data()->vtv2_all).size(), 6);  // closed without searching
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed) {
                QWidget *field = fieldNamed(w, name);
                if (auto *box = qobject_cast<QComboBox *>(field))
                    QCOMPARE(box->currentIndex(), -1);
                else if (auto *picker = qobject_cast<QDateEdit *>(field))
                    QCOMPARE(picker->text(), QString("2008-03-08"));
                else
                    QCOMPARE(qobject_cast<QLineEdit *>(field)->text(), QString());
            }
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_fenxi()->exec();
        // The picker showed 8 March and no analysis has that date, so finding all six proves that
        // it restricted nothing.
        QCOMPARE(keys(f.data()->vtv2_all), (QList<int>{6, 5, 4, 3, 2, 1}));
    }

    void aProductSearchNarrowsTheProductChoice()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addAnalyses(f));
        // Two of the three products contain 服务; 软件 does not. The drop-down is expected to offer
        // what vtv4_all lists at the moment, not the whole table.
        QVERIFY(f.data()->vtv4_all->rerun("select * from vtv4 where o1 like :a order by oid desc",
                                          {{":a", "%服务%"}}));
        Modal::next([](QWidget *w) {
            auto *products = qobject_cast<QComboBox *>(fieldNamed(w, "目标产品"));
            QCOMPARE(products->count(), 2);
            QCOMPARE(products->currentIndex(), -1);
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_fenxi()->exec();
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The letter, the space and the minus sign are dropped one by one, and the digits after
        // them still arrive.
        QTest::newRow("quantity digits") << "数量" << "1a2 -3" << "123";
        QTest::newRow("quantity length") << "数量" << "123456789" << "12345678";
        QTest::newRow("unit price length") << "单价" << "9876543210" << "98765432";
        QTest::newRow("total has no limit") << "总计" << "12345678901234x" << "12345678901234";
        // The limit of two leaves room for 35 or 5_, but not for 35%.
        QTest::newRow("probability takes any key, two of them") << "概率" << "a%b" << "a%";
        QTest::newRow("names take any key") << "客户名(英文)" << "O'Hara \\ 50%" << "O'Hara \\ 50%";
    }

    void typingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        AppFixture f;
        QVERIFY(f.isValid());
        QString result;
        Modal::next([&](QWidget *w) {
            enter(w, field, typed);
            // enter() returns true for a line edit whatever was kept, so the text is read back,
            // while the dialog is still open.
            result = qobject_cast<QLineEdit *>(fieldNamed(w, field))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_fenxi()->exec();
        QCOMPARE(result, kept);
        QVERIFY(f.sounds.isEmpty());  // refused keys are dropped silently here
    }
};

QTEST_MAIN(SearchAnalysesTest)
#include "tst_search_analyses.moc"
