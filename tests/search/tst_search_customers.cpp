/*
 * Runs the customer search dialog against six rows of atc1 and compares the keys that atc1_all
 * lists afterwards, in places also its statement and the messages shown. Besides matching, the
 * tests cover how long a result lasts: it survives a reopen() and closing the dialog without
 * searching, is replaced by the next search, and ends with rerun(). The record set is shared
 * state, so the order of searches, inserts and reruns within a test matters. Each handler is
 * queued before the exec() it belongs to, and the fields are expected to be empty whenever the
 * dialog opens.
 */
#include "SearchDriving.h"

#include "customers/Tfind_lianxiren.h"

#include <QSqlQuery>

using namespace SearchDriving;

namespace {

// Each customer gets empty text in these columns unless it gives a value or Null. A column left
// out both here and in a customer's own map would not be written by the insert at all.
const QStringList Searched{"a1", "a2", "a3", "a5", "a7", "a8", "a12", "a13", "a26", "a18",
                           "a19", "a21", "a22", "a24", "a27"};

// Two companies and six customers (keys 1 to 6): Chinese and Latin names, a
// quote, a backslash, "%" and "_" in texts, a customer holding no value in
// one searched column (4) and one holding empty text everywhere (5).
bool addCustomers(AppFixture &f)
{
    TData_in *d = f.data();
    // The companies are there as entries for the company drop-down; the customers themselves store
    // the company name as text in a18.
    bool ok = insert(d, "atc2", {{"c1", "华星科技"}}) && insert(d, "atc2", {{"c1", "东方贸易"}});
    const QList<QVariantMap> customers{
        {{"a1", "张三"}, {"a2", "Zhang San"}, {"a3", "88886666"}, {"a5", "13900001111"},
         {"a8", "zs@example.com"}, {"a12", "先生"}, {"a13", "销售部"}, {"a26", "总经理"},
         {"a18", "华星科技"}, {"a19", "010"}, {"a21", "0"}, {"a22", "12"}, {"a27", "0"}},
        {{"a1", "李四"}, {"a2", "O'Brien"}, {"a3", "12345"}, {"a5", "13811112222"}, {"a7", "5550000"},
         {"a8", "li\\si@x.cn"}, {"a12", "女士"}, {"a13", "市场部"}, {"a26", "工程师"},
         {"a18", "东方贸易"}, {"a19", "021"}, {"a21", "021"}, {"a24", "99"}, {"a27", "0"}},
        {{"a1", "老张明"}, {"a2", "ZHANGXM"}, {"a3", "6666"}, {"a8", "100%_sure@x.cn"},
         {"a12", "先生"}, {"a13", "销售部"}, {"a26", "工程师"}, {"a18", "华星科技"}, {"a19", "0755"}},
        {{"a1", "王五"}, {"a2", Null}, {"a3", "88886666"}, {"a12", "先生"}, {"a13", "销售部"},
         {"a18", "华星科技"}},
        {},
        {{"a1", "赵六"}, {"a2", "Zhao"}, {"a3", "1"}, {"a8", "zl@x.cn"}, {"a12", Null}},
    };
    for (const QVariantMap &c : customers)
        ok = ok && insert(d, "atc1", row(Searched, c));
    return ok && d->atc1_all->rerun() && d->atc2_all->rerun();
}

} // namespace

class SearchCustomersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void findsCustomersMatchingEveryField_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        // Customers 4 and 6 each have a null column, so a condition such as like '%%' for an empty
        // field would lose them.
        QTest::newRow("nothing typed: every customer, also those holding no value")
            << Criteria{} << QList<int>{6, 5, 4, 3, 2, 1};
        QTest::newRow("one character anywhere in the name") << Criteria{{"中文名", "张"}} << QList<int>{3, 1};
        QTest::newRow("a name finds a customer holding no value elsewhere")
            << Criteria{{"中文名", "王"}} << QList<int>{4};
        QTest::newRow("text never matches no value") << Criteria{{"英文名", "%"}} << QList<int>{6, 5, 3, 2, 1};
        QTest::newRow("middle of a name") << Criteria{{"中文名", "张明"}} << QList<int>{3};
        QTest::newRow("Latin letters ignore case") << Criteria{{"英文名", "zhang"}} << QList<int>{3, 1};
        QTest::newRow("a quote is a character") << Criteria{{"英文名", "'"}} << QList<int>{2};
        // The text has to reach the statement as a value. Taken as part of the SQL it would alter
        // the condition; as plain characters it occurs in no name.
        QTest::newRow("a quote cannot change the statement")
            << Criteria{{"英文名", "' or ''='"}} << QList<int>{};
        // The literal stands for one backslash, found in the address of customer 2.
        QTest::newRow("a backslash is a character") << Criteria{{"E-mail", "\\"}} << QList<int>{2};
        QTest::newRow("% matches any run") << Criteria{{"E-mail", "100%sure"}} << QList<int>{3};
        // Exactly one character has to stand between z and @, as it does for customers 1 and 6.
        QTest::newRow("_ matches one character") << Criteria{{"E-mail", "z_@"}} << QList<int>{6, 1};
        QTest::newRow("title typed") << Criteria{{"称呼", "女士"}} << QList<int>{2};
        QTest::newRow("title chosen") << Criteria{{"称呼", "先生"}} << QList<int>{4, 3, 1};
        QTest::newRow("department") << Criteria{{"部门", "销售部"}} << QList<int>{4, 3, 1};
        // The company alone fits 4, 3 and 1 and the position alone 3 and 2; both together leave 3.
        QTest::newRow("company and position")
            << Criteria{{"公司", "华星科技"}, {"职务", "工程师"}} << QList<int>{3};
        QTest::newRow("phone number part") << Criteria{{"电话号码", "888"}} << QList<int>{4, 1};
        QTest::newRow("area code") << Criteria{{"电话区号", "0"}} << QList<int>{3, 2, 1};
        // Customer 2 holds 021, 5550000 and 99 in a21, a7 and a24, and each typed part is found
        // inside.
        QTest::newRow("fax and extension")
            << Criteria{{"传真区号", "21"}, {"传真号码", "555"}, {"传真分机号", "9"}} << QList<int>{2};
        QTest::newRow("mobile") << Criteria{{"手机前缀", "0"}, {"手机号码", "1390"}} << QList<int>{1};
        QTest::newRow("phone extension") << Criteria{{"电话分机号", "2"}} << QList<int>{1};
        QTest::newRow("name and department that never meet")
            << Criteria{{"中文名", "张"}, {"部门", "市场部"}} << QList<int>{};
    }

    void findsCustomersMatchingEveryField()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));

        search(f.forms().find_lianxiren(), criteria, expected.isEmpty());

        QVERIFY(!f.forms().find_lianxiren()->isVisible());
        QCOMPARE(keys(f.data()->atc1_all), expected);
        QCOMPARE(Modal::takeMessages(), expected.isEmpty() ? QStringList{"没有找到记录"} : QStringList{});
    }

    // Nothing typed runs the plain list, in key order; a typed text that
    // matches any text still passes over a column holding no value.
    void emptyFieldsAskForNothingAndTextNeverMatchesNoValue()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        QSqlQuery q(f.data()->Con_data());
        // next() moves to the first row and must succeed before value(0) can be read.
        QVERIFY(q.exec("select count(*) from atc1 where a2 = '' and a1 = ''") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);  // customer 5 holds empty texts, not "no value"
        QVERIFY(q.exec("select count(*) from atc1 where a2 is null or a12 is null") && q.next());
        QCOMPARE(q.value(0).toInt(), 2);  // customers 4 and 6 hold no value

        search(f.forms().find_lianxiren(), {});
        // An exact comparison: with no field filled in, the statement carries no where clause.
        QCOMPARE(f.data()->atc1_all->statement(), QString("select * from atc1 order by aid desc"));
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{6, 5, 4, 3, 2, 1}));

        search(f.forms().find_lianxiren(), {{"称呼", "%"}});
        // Customer 6 has a null title and is passed over, while customer 5 with its empty title
        // matches.
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{5, 4, 3, 2, 1}));
    }

    void aSecondSearchReplacesTheFirst()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        search(f.forms().find_lianxiren(), {{"中文名", "张"}});
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{3, 1}));
        // 李四 is not in the first result, so a search that only narrowed it would come out empty.
        search(f.forms().find_lianxiren(), {{"中文名", "李"}});
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{2}));
    }

    void aNewCustomerShowsWhileTheSearchHoldsOnlyIfItMatches()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        search(f.forms().find_lianxiren(), {{"中文名", "张"}});
        // These two become keys 7 and 8. Only the first has 张 in its name.
        QVERIFY(insert(f.data(), "atc1", row(Searched, {{"a1", "张七"}})));
        QVERIFY(insert(f.data(), "atc1", row(Searched, {{"a1", "钱八"}})));

        // What saving a new customer does: the statement in force runs again.
        QVERIFY(f.data()->atc1_all->reopen());
        // reopen() keeps the search in force, so 8 stays out; the rerun() that follows drops it
        // and lists all eight.
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{7, 3, 1}));
        QVERIFY(f.data()->atc1_all->rerun());
        QCOMPARE(keys(f.data()->atc1_all).size(), 8);
    }

    void enterInAFieldSearches()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        Modal::next([](QWidget *w) {
            QVERIFY(enter(w, "中文名", "李"));
            // The key goes to the text field, not to the button. QDialog answers Return by
            // clicking its default button, which is why 搜 索 has to be the default.
            QTest::keyClick(fieldNamed(w, "中文名"), Qt::Key_Return);
        });
        f.forms().find_lianxiren()->exec();
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{2}));
    }

    void closingWithoutSearchingKeepsTheList()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        search(f.forms().find_lianxiren(), {{"中文名", "张"}});
        Modal::next([](QWidget *w) {
            QVERIFY(enter(w, "中文名", "李"));
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_lianxiren()->exec();
        // 李 was typed but not searched for, so the list still answers the first search.
        QCOMPARE(keys(f.data()->atc1_all), (QList<int>{3, 1}));
    }

    void fieldsStartEmptyEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        // One dialog object is opened twice, so empty fields the second time cannot come from a
        // newly built dialog.
        Tfind_lianxiren *dialog = f.forms().find_lianxiren();
        const Criteria typed{{"中文名", "张"}, {"英文名", "Zh"}, {"称呼", "女士"}, {"电话区号", "010"},
                             {"电话号码", "8"}, {"电话分机号", "1"}, {"传真区号", "0"}, {"传真号码", "5"},
                             {"传真分机号", "9"}, {"手机前缀", "0"}, {"手机号码", "13"}, {"E-mail", "x"},
                             {"公司", "东方贸易"}, {"部门", "市场部"}, {"职务", "工程师"}};
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed)
                QVERIFY2(enter(w, name, text), qPrintable(name));
            static_cast<QDialog *>(w)->reject();
        });
        dialog->exec();
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed) {
                QWidget *field = fieldNamed(w, name);
                // currentText() also shows text typed into an editable box, where the index can be
                // -1 all the same.
                if (auto *box = qobject_cast<QComboBox *>(field))
                    QCOMPARE(box->currentText(), QString());
                else
                    QCOMPARE(qobject_cast<QLineEdit *>(field)->text(), QString());
            }
            static_cast<QDialog *>(w)->reject();
        });
        dialog->exec();
    }

    void noMatchEmptiesTheFields()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCustomers(f));
        // The last argument queues the OK for the message box that an empty result brings up.
        search(f.forms().find_lianxiren(), {{"中文名", "不存在"}, {"部门", "市场部"}}, true);
        QCOMPARE(Modal::takeMessages(), QStringList{"没有找到记录"});
        QVERIFY(f.data()->atc1_all->isEmpty());
        Tfind_lianxiren *dialog = f.forms().find_lianxiren();
        // Read without opening the dialog again, so it is not the next opening that emptied the
        // fields.
        QCOMPARE(qobject_cast<QLineEdit *>(fieldNamed(dialog, "中文名"))->text(), QString());
        QCOMPARE(qobject_cast<QComboBox *>(fieldNamed(dialog, "部门"))->currentIndex(), -1);
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits only") << "电话号码" << "1a2 3-4" << "1234";
        QTest::newRow("Chinese refused in digits") << "传真号码" << "5五6" << "56";
        QTest::newRow("area code length") << "电话区号" << "0123456" << "01234";
        QTest::newRow("extension length") << "传真分机号" << "1234567890" << "12345678";
        QTest::newRow("mobile prefix") << "手机前缀" << "x13" << "13";
        QTest::newRow("Chinese name length") << "中文名" << "abcdefghijkl" << "abcdefghij";
        QTest::newRow("name takes any key") << "中文名" << "张 a1'" << "张 a1'";
        // Thirty letters are typed, of which 25 fit.
        QTest::newRow("English name length") << "英文名" << QString(30, 'a') << QString(25, 'a');
        QTest::newRow("e-mail length") << "E-mail" << QString(50, 'e') << QString(45, 'e');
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
            // Read before reject(), while the text is as the user would see it.
            result = qobject_cast<QLineEdit *>(fieldNamed(w, field))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_lianxiren()->exec();
        QCOMPARE(result, kept);
        QVERIFY(f.sounds.isEmpty());
    }

    void windowLooksAsCaptioned()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Tfind_lianxiren *dialog = f.forms().find_lianxiren();
        QCOMPARE(dialog->windowTitle(), QString("搜索联系人"));
        auto *button = dialog->findChild<QPushButton *>();
        // Being the default is what lets Return in a field start the search; the null test comes
        // first because the calls after it need a button.
        QVERIFY(button && button->text() == "搜 索" && button->isDefault());
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    }
};

QTEST_MAIN(SearchCustomersTest)
#include "tst_search_customers.moc"
