/*
 * Drives the employee search dialog and checks which keys the employee list holds afterwards. The
 * cases that search fill a new fixture through addEmployees, type criteria into the fields by
 * their labels and compare the resulting keys. The clock is set before each case, because an
 * untouched date picker shows the clock's date. Handlers for modal dialogs are queued before
 * exec(), which blocks until its dialog closes, and cleanup() fails a case when Modal reports one
 * left unanswered.
 */
#include "SearchDriving.h"

#include "core/Clock.h"
#include "employees/Tfind_worker.h"

#include <QDateEdit>

using namespace SearchDriving;

namespace {

// The columns handed to row() for each employee, as many as the dialog has fields. u21 is not
// among them: employee 1 gets a value there, but no field of the dialog leads to it.
const QStringList Searched{"u1", "u2", "u20", "u6", "u8", "u9", "u10", "u11", "u12", "u7",
                           "u19", "u5", "u4", "u17", "u18", "u13", "u14", "u15", "u16", "u22"};
const QDateTime Now(QDate(2008, 3, 9), QTime(12, 0));

// Five employees (keys 1 to 5); 4 holds no value in one searched column, 5
// holds empty text everywhere.
bool addEmployees(AppFixture &f)
{
    TData_in *d = f.data();
    // The date 2008-03-07 stands in u17 for employee 1 and in u18 for employee 2, so a search that
    // mixed up the two date columns would return the wrong key. The quote, backslash and percent
    // sign in employees 2 and 3 are there for the special character rows below.
    const QList<QVariantMap> employees{
        {{"u1", "张伟"}, {"u2", "Zhang Wei"}, {"u20", "男"}, {"u6", "汉"}, {"u8", "110101199001011234"},
         {"u9", "本科"}, {"u10", "北京大学"}, {"u11", "计算机"}, {"u12", "5"}, {"u7", "北京"},
         {"u19", "正式"}, {"u5", "销售部"}, {"u4", "销售经理"}, {"u17", "2008-03-07"},
         {"u18", "2008-06-07"}, {"u13", "海淀"}, {"u14", "100080"}, {"u15", "010-8888"},
         {"u16", "13900001111"}, {"u22", "zw@x.cn"}, {"u21", "备注不可搜索"}},
        {{"u1", "李娜"}, {"u2", "O'Neil"}, {"u20", "女"}, {"u6", "回"}, {"u8", "31010119920202222X"},
         {"u9", "硕士"}, {"u10", "复旦大学"}, {"u11", "经济"}, {"u12", "3"}, {"u7", "上海"},
         {"u19", "试用"}, {"u5", "市场部"}, {"u4", "市场专员"}, {"u17", "2008-03-08"},
         {"u18", "2008-03-07"}, {"u13", "浦东"}, {"u14", "200120"}, {"u15", "021-6666"},
         {"u16", "13811112222"}, {"u22", "ln\\x@y.cn"}},
        {{"u1", "王强"}, {"u20", "男"}, {"u19", "离职"}, {"u5", "技术部"}, {"u4", "技术支持"},
         {"u17", "2007-01-01"}, {"u18", "2007-04-01"}, {"u22", "100%_w@z.cn"}},
        {{"u1", "赵六"}, {"u20", "男"}, {"u13", Null}},
        {},
    };
    // After the first failed insert the && skips the rest, and the list is queried again only when
    // all five rows went in.
    bool ok = true;
    for (const QVariantMap &e : employees)
        ok = ok && insert(d, "utm1", row(Searched, e));
    return ok && d->utm1_all->rerun();
}

// Null when no field carries the name, or when the field is not a date edit: qobject_cast passes a
// null pointer through.
QDateEdit *picker(QWidget *w, const QString &name)
{
    return qobject_cast<QDateEdit *>(fieldNamed(w, name));
}

} // namespace

class SearchEmployeesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setNow(Now); }

    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    // Expected keys are written highest first, the order of the search result, so the comparison
    // checks the sorting too.
    void findsEmployeesMatchingEveryCriterion_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("nothing typed: every employee, also one holding no value")
            << Criteria{} << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("a name finds an employee holding no value elsewhere")
            << Criteria{{"中文名", "赵"}} << QList<int>{4};
        // A lone % matches any text, even the empty text of employee 5, but not the null employee
        // 4 holds in u13.
        QTest::newRow("text never matches no value") << Criteria{{"居住地", "%"}} << QList<int>{5, 3, 2, 1};
        QTest::newRow("sex") << Criteria{{"性别", "男"}} << QList<int>{4, 3, 1};
        QTest::newRow("status") << Criteria{{"状态", "正式"}} << QList<int>{1};
        QTest::newRow("department and position")
            << Criteria{{"部门", "市场部"}, {"职务", "市场专员"}} << QList<int>{2};
        QTest::newRow("date of joining changed") << Criteria{{"入司时间", "2008-03-07"}} << QList<int>{1};
        QTest::newRow("date of confirmation changed") << Criteria{{"转正时间", "2008-03-07"}} << QList<int>{2};
        QTest::newRow("identity card, any case") << Criteria{{"身份证号", "x"}} << QList<int>{2};
        QTest::newRow("English name with a quote") << Criteria{{"英文名", "o'n"}} << QList<int>{2};
        QTest::newRow("e-mail with a backslash") << Criteria{{"E-mail", "\\"}} << QList<int>{2};
        QTest::newRow("e-mail: % matches any run") << Criteria{{"E-mail", "100%w"}} << QList<int>{3};
        QTest::newRow("basic information")
            << Criteria{{"中文名", "张"}, {"民族", "汉"}, {"学历", "本科"}, {"毕业学校", "北京"},
                        {"所学专业", "计算"}, {"工作年限", "5"}, {"籍贯", "北"}}
            << QList<int>{1};
        QTest::newRow("school part") << Criteria{{"毕业学校", "大学"}} << QList<int>{2, 1};
        QTest::newRow("contact") << Criteria{{"居住地", "浦"}, {"邮编", "01"}, {"电话", "-"}, {"手机", "138"}}
                                 << QList<int>{2};
        // Each criterion alone has a hit, employee 1 for the name and employee 2 for the sex; both
        // together have none.
        QTest::newRow("nothing found") << Criteria{{"中文名", "张"}, {"性别", "女"}} << QList<int>{};
    }

    void findsEmployeesMatchingEveryCriterion()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addEmployees(f));

        // The last argument is true just when no key is expected, the case in which a message box
        // appears; its text is compared below.
        search(f.forms().find_worker(), criteria, expected.isEmpty());

        QVERIFY(!f.forms().find_worker()->isVisible());
        QCOMPARE(keys(f.data()->utm1_all), expected);
        QCOMPARE(Modal::takeMessages(), expected.isEmpty() ? QStringList{"没有找到记录"} : QStringList{});
    }

    void pickersKeepTheirDatesButNotTheCriteria()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addEmployees(f));
        Modal::next([](QWidget *w) {
            QCOMPARE(picker(w, "入司时间")->text(), QString("2008-03-09"));
            QVERIFY(enter(w, "入司时间", "2008-03-07"));
            QVERIFY(enter(w, "转正时间", "2008-06-07"));
            QVERIFY(enter(w, "中文名", "王"));
            QVERIFY(enter(w, "性别", "女"));
            QVERIFY(enter(w, "状态", "离职"));
            // Closed without searching, so the dates have to outlast a cancelled dialog as well.
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_worker()->exec();
        // Today is now 2008-03-19. A picker set anew on opening would show that date instead of
        // 2008-03-07.
        Clock::setNow(Now.addDays(10));
        Modal::next([](QWidget *w) {
            QCOMPARE(picker(w, "入司时间")->text(), QString("2008-03-07"));
            QCOMPARE(picker(w, "转正时间")->text(), QString("2008-06-07"));
            QCOMPARE(qobject_cast<QLineEdit *>(fieldNamed(w, "中文名"))->text(), QString());
            QCOMPARE(qobject_cast<QComboBox *>(fieldNamed(w, "性别"))->currentText(), QString());
            QCOMPARE(qobject_cast<QComboBox *>(fieldNamed(w, "状态"))->currentIndex(), -1);
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_worker()->exec();
        // The pickers show dates of employee 1, yet restrict nothing.
        QCOMPARE(keys(f.data()->utm1_all), (QList<int>{5, 4, 3, 2, 1}));
    }

    void notesCannotBeSearched()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(!fieldNamed(f.forms().find_worker(), "备注"));
    }

    void noFieldHasATypingRuleOrLimit()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // 45 characters with letters, quote, wildcards, backslash and spaces, so a refused key or
        // a shorter length limit would make the kept text differ.
        const QString typed = "A b'%_\\ 0123456789 abcdefghijklmnopqrstuvwxyz";
        QString kept;
        Modal::next([&](QWidget *w) {
            enter(w, "身份证号", typed);
            kept = qobject_cast<QLineEdit *>(fieldNamed(w, "身份证号"))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_worker()->exec();
        QCOMPARE(kept, typed);
    }
};

QTEST_MAIN(SearchEmployeesTest)
#include "tst_search_employees.moc"
