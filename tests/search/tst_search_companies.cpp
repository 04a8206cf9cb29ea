/*
 * Checks the company search dialog against five rows of atc2 and reads the outcome from the shared
 * record set atc2_all. Typed text is matched as part of a column, with % and _ as wildcards, and
 * several criteria must hold together. The record set keeps the result of a search until another
 * search or a plain rerun() replaces it, so a test that searches twice depends on the order of its
 * calls. The typing tests show that fields drop certain keys before a search could see them.
 */
#include "SearchDriving.h"

#include "companies/Tfind_gongsi.h"

using namespace SearchDriving;

namespace {

// c13 and c17 are not filled by default: only company 1 gives them a value, and no test searches
// by them.
const QStringList Searched{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8",
                           "c9", "c10", "c11", "c12", "c14", "c15", "c16"};

// Five companies (keys 1 to 5): 4 holds no value in one searched column,
// 5 holds empty text everywhere.
bool addCompanies(AppFixture &f)
{
    TData_in *d = f.data();
    // The empty map of company 5 is enough, because row() puts empty text into each searched
    // column before the insert is built.
    const QList<QVariantMap> companies{
        {{"c1", "华星科技有限公司"}, {"c2", "huaxing-tech"}, {"c3", "华星"}, {"c4", "北京市海淀区"},
         {"c5", "100080"}, {"c6", "www.huaxing.cn"}, {"c7", "重要客户"}, {"c8", "服务器"},
         {"c9", "信息技术"}, {"c10", "100万-500万元"}, {"c11", "88886666"}, {"c12", "88886667"},
         {"c13", "不可搜索的描述"}, {"c14", "010"}, {"c15", "010"}, {"c16", "8"}, {"c17", "5"}},
        {{"c1", "Smith's商行"}, {"c2", "dongfang"}, {"c6", "www.df.com"}, {"c7", "普通客户"},
         {"c9", "批发零售"}, {"c11", "12345"}, {"c14", "021"}},
        {{"c1", "100%_Tech"}, {"c2", "pct"}, {"c7", "重要客户"}, {"c9", "信息技术"}, {"c11", "6666"},
         {"c14", "0755"}},
        {{"c1", "无名"}, {"c3", Null}, {"c7", "重要客户"}},
        {},
    };
    bool ok = true;
    for (const QVariantMap &c : companies)
        ok = ok && insert(d, "atc2", row(Searched, c));
    return ok && d->atc2_all->rerun();
}

} // namespace

class SearchCompaniesTest : public QObject {
    Q_OBJECT
private slots:
    // Modal holds its state outside the test object, so what one test or data row leaves behind is
    // caught and cleared here before the next.
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void findsCompaniesMatchingEveryField_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("nothing typed: every company, also one holding no value")
            << Criteria{} << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("a name finds a company holding no value elsewhere")
            << Criteria{{"公司名称", "无名"}} << QList<int>{4};
        // Company 4 has a null c3 and drops out, while the empty text of company 5 matches %.
        QTest::newRow("text never matches no value") << Criteria{{"简称", "%"}} << QList<int>{5, 3, 2, 1};
        QTest::newRow("middle two characters") << Criteria{{"公司名称", "星科"}} << QList<int>{1};
        // Company 1 has tech in its English name, which this field does not search.
        QTest::newRow("Latin letters ignore case") << Criteria{{"公司名称", "TECH"}} << QList<int>{3};
        QTest::newRow("a quote is a character") << Criteria{{"公司名称", "'s"}} << QList<int>{2};
        // The typed % covers the two characters %_ of 100%_Tech.
        QTest::newRow("% matches any run") << Criteria{{"公司名称", "100%Tech"}} << QList<int>{3};
        QTest::newRow("_ matches one character") << Criteria{{"公司名称", "1_0"}} << QList<int>{3};
        QTest::newRow("English name") << Criteria{{"英文名称", "ng-t"}} << QList<int>{1};
        QTest::newRow("short name") << Criteria{{"简称", "华"}} << QList<int>{1};
        QTest::newRow("address") << Criteria{{"地址", "海淀"}} << QList<int>{1};
        QTest::newRow("postcode") << Criteria{{"邮编", "0080"}} << QList<int>{1};
        QTest::newRow("web site") << Criteria{{"网站", "df."}} << QList<int>{2};
        QTest::newRow("relationship") << Criteria{{"关系", "重要客户"}} << QList<int>{4, 3, 1};
        QTest::newRow("industry and sales scale")
            << Criteria{{"所属行业", "信息技术"}, {"销售规模", "100万-500万元"}} << QList<int>{1};
        QTest::newRow("products") << Criteria{{"产品", "服务"}} << QList<int>{1};
        QTest::newRow("switchboard number") << Criteria{{"总机号码", "666"}} << QList<int>{3, 1};
        QTest::newRow("switchboard area code") << Criteria{{"总机区号", "07"}} << QList<int>{3};
        // 667 is in 88886667 but not in 88886666, so the fax number cannot be confused with the
        // switchboard number of the same company.
        QTest::newRow("fax") << Criteria{{"传真区号", "01"}, {"传真号码", "667"}, {"传真分机号", "8"}}
                             << QList<int>{1};
        QTest::newRow("nothing found") << Criteria{{"公司名称", "不存在"}} << QList<int>{};
    }

    void findsCompaniesMatchingEveryField()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCompanies(f));

        // The message box opens while the dialog's exec() is still running, so its answer has to
        // be queued beforehand.
        search(f.forms().find_gongsi(), criteria, expected.isEmpty());

        QVERIFY(!f.forms().find_gongsi()->isVisible());
        QCOMPARE(keys(f.data()->atc2_all), expected);
        QCOMPARE(Modal::takeMessages(), expected.isEmpty() ? QStringList{"没有找到记录"} : QStringList{});
    }

    void descriptionAndRatingAreNoCriteria()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // fieldNamed() looks through the child widgets whether shown or not, so the dialog need
        // not be opened.
        QVERIFY(!fieldNamed(f.forms().find_gongsi(), "描述"));
        QVERIFY(!fieldNamed(f.forms().find_gongsi(), "评级"));
    }

    void aSecondSearchReplacesTheFirstAndTheFullListComesBack()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCompanies(f));
        search(f.forms().find_gongsi(), {{"关系", "重要客户"}});
        QCOMPARE(keys(f.data()->atc2_all), (QList<int>{4, 3, 1}));
        // Company 2 was not in the first result, so a search within that result would find
        // nothing.
        search(f.forms().find_gongsi(), {{"关系", "普通客户"}});
        QCOMPARE(keys(f.data()->atc2_all), (QList<int>{2}));
        QVERIFY(f.data()->atc2_all->rerun());
        QCOMPARE(keys(f.data()->atc2_all), (QList<int>{5, 4, 3, 2, 1}));
    }

    void fieldsStartEmptyEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(addCompanies(f));
        // Entries picked from a drop-down have to exist in its list, and the other texts pass the
        // typing rules of their fields, so that each field really holds something to be cleared.
        const Criteria typed{{"公司名称", "华"}, {"英文名称", "a"}, {"简称", "b"}, {"地址", "c"},
                             {"邮编", "1"}, {"网站", "d"}, {"关系", "重要客户"}, {"产品", "e"},
                             {"所属行业", "信息技术"}, {"销售规模", "10万元以下"}, {"总机号码", "2"},
                             {"传真号码", "3"}, {"总机区号", "4"}, {"传真区号", "5"}, {"传真分机号", "6"}};
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed)
                QVERIFY2(enter(w, name, text), qPrintable(name));
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_gongsi()->exec();
        QCOMPARE(keys(f.data()->atc2_all), (QList<int>{5, 4, 3, 2, 1}));
        Modal::next([&typed](QWidget *w) {
            for (const auto &[name, text] : typed) {
                QWidget *field = fieldNamed(w, name);
                if (auto *box = qobject_cast<QComboBox *>(field))
                    QCOMPARE(box->currentIndex(), -1);
                else
                    QCOMPARE(qobject_cast<QLineEdit *>(field)->text(), QString());
            }
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_gongsi()->exec();
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("name ignores space") << "公司名称" << "华 星 a'" << "华星a'";
        // Capitals are dropped, not turned into lower case: of the typed text the A, the dot, the
        // underscore and the space go.
        QTest::newRow("English name: lower case, digits, dash") << "英文名称" << "Ab-c.1_ d" << "b-c1d";
        // Refused spaces do not use up the length: eight of the nine letters stay.
        QTest::newRow("short name length, no space") << "简称" << "a b c d e f g h i" << "abcdefgh";
        QTest::newRow("address ignores space") << "地址" << "北京 海淀" << "北京海淀";
        QTest::newRow("postcode digits") << "邮编" << "10a0-080 123" << "100080123";
        // WWW goes for being capitals, the dash and the slash for not being accepted in this
        // field.
        QTest::newRow("web site: lower case, digits, dot") << "网站" << "WWW.a-b.cn/1" << ".ab.cn1";
        QTest::newRow("products ignore space") << "产品" << "服务 器" << "服务器";
        QTest::newRow("switchboard digits") << "总机号码" << "8888-6666" << "88886666";
        QTest::newRow("area code length") << "总机区号" << "0101010" << "01010";
        QTest::newRow("fax extension length") << "传真分机号" << "123456789" << "12345678";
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
            result = qobject_cast<QLineEdit *>(fieldNamed(w, field))->text();
            static_cast<QDialog *>(w)->reject();
        });
        f.forms().find_gongsi()->exec();
        QCOMPARE(result, kept);
        // Refused keys are expected to pass without any sound.
        QVERIFY(f.sounds.isEmpty());
    }
};

QTEST_MAIN(SearchCompaniesTest)
#include "tst_search_companies.moc"
