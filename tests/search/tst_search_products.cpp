/*
 * Checks the product search dialog: which products each criterion finds, what the fields show on
 * reopening, and which keys the number fields refuse. The searching cases load six products
 * through addProducts, run the dialog and read the keys of vtv4_all. Unlike the employee dialog's
 * pickers, the date picker here returns to the clock's date each time, so init() has to fix the
 * clock for the expected date to hold. One case also reruns the statement after new inserts to
 * show that a search stays in force.
 */
#include "SearchDriving.h"

#include "core/Clock.h"
#include "products/Tfind_chanpin.h"

#include <QDateEdit>

using namespace SearchDriving;

namespace {

// Only the text and date columns. The number columns o10, o5, o6 and o7 are left out, so every
// product has to give them itself, as product 5 does with its zeros.
const QStringList Searched{"o1", "o8", "o11", "o2", "o3", "o4"};
const QDateTime Now(QDate(2008, 3, 8), QTime(12, 0));

// Six products (keys 1 to 6); 4 and 6 hold no value in a searched column,
// 5 holds empty texts and zero numbers.
bool addProducts(AppFixture &f)
{
    TData_in *d = f.data();
    // The numbers are chosen so that a digit hits some columns and misses others: a 5 occurs in o5
    // of products 1 to 4, while o6 holds 8, 60, 160 and 5 for the same four.
    const QList<QVariantMap> products{
        {{"o1", "服务器A型"}, {"o8", "2008-03-07"}, {"o11", "正常销售"}, {"o2", "硬件"}, {"o3", "标准型"},
         {"o4", "单机版"}, {"o10", 100}, {"o5", 5}, {"o6", 8}, {"o7", 10}},
        {{"o1", "Office's 套件"}, {"o8", "2008-02-01"}, {"o11", "新品"}, {"o2", "软件"}, {"o3", "专业型"},
         {"o4", "网络版"}, {"o10", 0}, {"o5", 50}, {"o6", 60}, {"o7", 99}},
        {{"o1", "100%_纯棉"}, {"o8", "2008-03-07"}, {"o11", "促销"}, {"o2", "耗材"}, {"o3", "标准型"},
         {"o4", "企业版"}, {"o10", 35}, {"o5", 150}, {"o6", 160}, {"o7", 200}},
        {{"o1", "空"}, {"o8", Null}, {"o10", 1}, {"o5", 5}, {"o6", 5}, {"o7", 5}},
        {{"o10", 0}, {"o5", 0}, {"o6", 0}, {"o7", 0}},
        {{"o1", "无价"}, {"o10", 1}, {"o5", Null}, {"o6", 1}, {"o7", 1}},
    };
    // Keys follow the order of insertion, and the expected lists rely on it; a failed insert
    // therefore stops the loop and makes the whole call false.
    bool ok = true;
    for (const QVariantMap &p : products)
        ok = ok && insert(d, "vtv4", row(Searched, p));
    return ok && d->vtv4_all->rerun();
}

} // namespace

class SearchProductsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setNow(Now); }

    // Runs after each case, also after a failed one, and reports the texts of unexpected dialogs
    // as the reason.
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void findsProductsMatchingEveryCriterion_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        // Products 4 and 6 must appear here: an empty criterion adds no condition, whereas a
        // condition on o8 or o5 would drop the one holding null there.
        QTest::newRow("nothing typed: every product, also those holding no value")
            << Criteria{} << QList<int>{6, 5, 4, 3, 2, 1};
        QTest::newRow("a name finds a product holding no date") << Criteria{{"名称", "空"}} << QList<int>{4};
        QTest::newRow("a name finds a product holding no price") << Criteria{{"名称", "无价"}} << QList<int>{6};
        // Numbers are matched as text, so 5 finds 5, 50, 150 and 5. Product 5 with 0 and product 6
        // with null stay out.
        QTest::newRow("cost price by its decimal text") << Criteria{{"成本价", "5"}} << QList<int>{4, 3, 2, 1};
        QTest::newRow("status") << Criteria{{"状态", "新品"}} << QList<int>{2};
        QTest::newRow("category and subcategory 1")
            << Criteria{{"大类", "硬件"}, {"细类1", "标准型"}} << QList<int>{1};
        QTest::newRow("subcategory 1") << Criteria{{"细类1", "标准型"}} << QList<int>{3, 1};
        QTest::newRow("subcategory 2") << Criteria{{"细类2", "企业版"}} << QList<int>{3};
        // The digit 0 occurs in 100, 0 and 0, the stock of products 1, 2 and 5, but not in 35 or
        // 1.
        QTest::newRow("stock") << Criteria{{"库存量", "0"}} << QList<int>{5, 2, 1};
        QTest::newRow("lowest price") << Criteria{{"销售底价", "6"}} << QList<int>{3, 2};
        QTest::newRow("standard price") << Criteria{{"销售标准价", "99"}} << QList<int>{2};
        QTest::newRow("name: any case, a quote") << Criteria{{"名称", "OFFICE'S"}} << QList<int>{2};
        // Searched as %100%纯%, where the inner % covers the characters %_ of 100%_纯棉.
        QTest::newRow("name: % matches any run") << Criteria{{"名称", "100%纯"}} << QList<int>{3};
        // A date counts as a criterion once the picker is changed. Products 1 and 3 share this
        // one; product 4 holds null and cannot match.
        QTest::newRow("picker changed") << Criteria{{"创建日期", "2008-03-07"}} << QList<int>{3, 1};
        QTest::newRow("nothing found") << Criteria{{"名称", "不存在"}} << QList<int>{};
    }

    void findsProductsMatchingEveryCriterion()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addProducts(f));

        search(f.forms().find_chanpin(), criteria, expected.isEmpty());

        QVERIFY(!f.forms().find_chanpin()->isVisible());
        QCOMPARE(keys(f.data()->vtv4_all), expected);
        QCOMPARE(Modal::takeMessages(), expected.isEmpty() ? QStringList{"没有找到记录"} : QStringList{});
    }

    // Fills all ten fields, cancels, and opens the dialog again. Each field must then be back at
    // its start, and a search must list all six products.
    void everythingStartsAfreshEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addProducts(f));
        const Criteria typed{{"名称", "a"}, {"创建日期", "2009-01-01"}, {"状态", "促销"}, {"大类", "软件"},
                             {"细类1", "专业型"}, {"细类2", "网络版"}, {"库存量", "1"}, {"成本价", "2"},
                             {"销售底价", "3"}, {"销售标准价", "4"}};
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed)
                QVERIFY2(enter(w, name, text), qPrintable(name));
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_chanpin()->exec();
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed) {
                QWidget *field = fieldNamed(w, name);
                // The kind of widget decides what counts as empty: index -1 for a combo box, the
                // clock's date for the picker, and no text for a line edit.
                if (auto *box = qobject_cast<QComboBox *>(field))
                    QCOMPARE(box->currentIndex(), -1);
                else if (auto *picker = qobject_cast<QDateEdit *>(field))
                    QCOMPARE(picker->text(), QString("2008-03-08"));
                else
                    QCOMPARE(qobject_cast<QLineEdit *>(field)->text(), QString());
            }
            // The picker shows 2008-03-08, a date no product has. Were it used as a criterion, the
            // list would come back empty.
            Modal::clickButton(w, "搜 索");
        });
        f.forms().find_chanpin()->exec();
        QCOMPARE(keys(f.data()->vtv4_all), (QList<int>{6, 5, 4, 3, 2, 1}));
    }

    void aNewProductShowsWhileTheSearchHoldsOnlyIfItMatches()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addProducts(f));
        search(f.forms().find_chanpin(), {{"细类1", "标准型"}});
        // These two become keys 7 and 8 and differ only in o3. Key 7 fits the search in force and
        // joins 3 and 1; key 8 must stay hidden.
        QVERIFY(insert(f.data(), "vtv4", row(Searched, {{"o3", "标准型"}, {"o5", 1}, {"o6", 1}, {"o7", 1}, {"o10", 1}})));
        QVERIFY(insert(f.data(), "vtv4", row(Searched, {{"o3", "定制型"}, {"o5", 1}, {"o6", 1}, {"o7", 1}, {"o10", 1}})));
        // What saving a new product does: the statement in force runs again.
        QVERIFY(f.data()->vtv4_all->reopen());
        QCOMPARE(keys(f.data()->vtv4_all), (QList<int>{7, 3, 1}));
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        // The letter and the space are refused, one beep each, and the three digits remain.
        QTest::newRow("stock digits, a beep per refused key") << "库存量" << "1a2 3" << "123" << 2;
        QTest::newRow("Chinese refused with a beep") << "销售底价" << "5五" << "5" << 1;
        // The length limit works silently: of 25 digits the first 20 stay and no beep sounds.
        QTest::newRow("cost price length") << "成本价" << QString(25, '7') << QString(20, '7') << 0;
        QTest::newRow("standard price") << "销售标准价" << "99.5" << "995" << 1;
        QTest::newRow("name takes any key") << "名称" << "A b'%_\\" << "A b'%_\\" << 0;
    }

    void typingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        AppFixture f;
        QVERIFY(f.isValid());
        QString result;
        Modal::next([&](QWidget *w) {
            // The result of enter() is not checked, since some of the keys are meant to be
            // refused.
            enter(w, field, typed);
            result = qobject_cast<QLineEdit *>(fieldNamed(w, field))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_chanpin()->exec();
        QCOMPARE(result, kept);
        // Compares the whole list of sounds, so a surplus beep fails the case just as a missing
        // one does.
        QCOMPARE(f.sounds, QStringList(beeps, "beep:880:100"));
    }
};

QTEST_MAIN(SearchProductsTest)
#include "tst_search_products.moc"
