/*
 * Tests the search statement on two levels. The first cases call ContainsSearch::build and compare
 * its SQL text and bindings without touching a database; they are skipped in a server run, where
 * they would show nothing new. The later ones execute searches on a fixture database, so the same
 * expectations apply to SQLite and to the server. The last provokes a database error and follows
 * it up to the dialog.
 */
#include "SearchDriving.h"
#include "TestServer.h"

#include "customers/Tfind_lianxiren.h"
#include "data/ContainsSearch.h"

using namespace SearchDriving;

class SearchStatementTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    // A criterion left empty adds no condition.
    void conditionsInOrderEachTextBound()
    {
        SKIP_IN_SERVER_RUN();
        const auto s = ContainsSearch::build("QSQLITE", "vtv2",
                                             {{"h12", "张"}, {"h4", ""}, {"h8", "x' or '1'='1"}}, "hid");
        QCOMPARE(s.sql, QString("select * from vtv2 where h12 like :p1 and h8 like :p2 order by hid desc"));
        QCOMPARE(s.bindings, (QVariantMap{{":p1", "%张%"}, {":p2", "%x' or '1'='1%"}}));
    }

    // With every criterion empty the where clause is left out altogether, for both drivers alike.
    void nothingTypedIsThePlainListInKeyOrder()
    {
        SKIP_IN_SERVER_RUN();
        for (const char *driver : {"QSQLITE", "QPSQL"}) {
            const auto s = ContainsSearch::build(driver, "atc1", {{"a1", ""}, {"a24", ""}}, "aid");
            QCOMPARE(s.sql, QString("select * from atc1 order by aid desc"));
            QVERIFY(s.bindings.isEmpty());
        }
    }

    // Table, column and key go into the SQL as plain text, because placeholders can stand only for
    // values. Each row spoils one of the three names and leaves the other two valid.
    void namesThatAreNoColumnNamesBuildNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("key");
        QTest::newRow("column") << "atc1" << "a1 or 1=1" << "aid";
        QTest::newRow("table") << "atc1; drop table atc1" << "a1" << "aid";
        QTest::newRow("key") << "atc1" << "a1" << "aid--";
    }

    void namesThatAreNoColumnNamesBuildNothing()
    {
        SKIP_IN_SERVER_RUN();
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, key);
        // An empty statement is how build() reports a refused name.
        QVERIFY(ContainsSearch::build("QSQLITE", table, {{column, "x"}}, key).sql.isEmpty());
    }

    // The same texts match on SQLite files and on the server.
    void containsMatchesAlikeOnEveryDatabase_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("expected");
        // Only the Latin letters a to z are folded: zHANG finds Zhang San, while école misses
        // ÉCOLE because é and É count as different.
        QTest::newRow("Latin letters ignore case") << "h12" << "zHANG" << QList<int>{1};
        QTest::newRow("other letters keep their case") << "h12" << "école" << QList<int>{};
        QTest::newRow("other letters as stored") << "h12" << "ÉCOLE" << QList<int>{2};
        QTest::newRow("Chinese") << "h12" << "公司" << QList<int>{2};
        QTest::newRow("a backslash is a character") << "h12" << "a\\b" << QList<int>{3};
        // The wildcard also matches the characters \, % and _ themselves, which is why rows 3, 4
        // and 5 all answer to a%b.
        QTest::newRow("% matches any run") << "h12" << "a%b" << QList<int>{5, 4, 3};
        QTest::newRow("_ matches one character") << "h12" << "a_b" << QList<int>{5, 4, 3};
        QTest::newRow("nothing typed passes over no value") << "h13" << "" << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("text never matches no value") << "h13" << "%" << QList<int>{4, 3, 2, 1};
        QTest::newRow("a number never matches no value") << "h4" << "%" << QList<int>{3, 2, 1};
        // 20 is found at the end of 120 and inside 9000000000203, a number too large for 32 bits.
        QTest::newRow("whole numbers by their digits") << "h4" << "20" << QList<int>{2, 1};
        QTest::newRow("negative number") << "h4" << "-7" << QList<int>{3};
    }
    void containsMatchesAlikeOnEveryDatabase()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QList<int>, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        // Row 5 leaves h4 out and row 4 sets it to null; neither is found by a search on h4. Row 1
        // holds empty text in h13, which % does match, unlike the null of row 5.
        const QList<QVariantMap> rows{
            {{"h12", "Zhang San"}, {"h13", ""}, {"h4", qint64(120)}},
            {{"h12", "ÉCOLE 公司"}, {"h13", "x"}, {"h4", qint64(9000000000203)}},
            {{"h12", "a\\b"}, {"h13", "y"}, {"h4", qint64(-7)}},
            {{"h12", "a%b"}, {"h13", "z"}, {"h4", Null}},
            {{"h12", "a_b"}, {"h13", Null}},
        };
        for (const QVariantMap &r : rows)
            QVERIFY(insert(f.data(), "vtv2", r));
        QVERIFY(ContainsSearch::run(f.data()->vtv2_all, {{column, typed}}, "hid"));
        QCOMPARE(keys(f.data()->vtv2_all), expected);
    }

    void aDatabaseErrorIsShownAndTheDialogStaysOpen()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(insert(f.data(), "atc1", {{"a1", "张三"}}));
        QVERIFY(f.data()->atc1_all->rerun());
        // The list has been read once by now. Renaming its table makes the next search fail in the
        // database while the dialog itself works normally.
        QVERIFY(QSqlQuery(f.data()->Con_data()).exec("alter table atc1 rename to atc1_gone"));
        bool stayedOpen = false;
        Modal::next([&stayedOpen](QWidget *w) {
            Modal::clickButton(w, "搜 索");
            // Read right after the click and before reject(), which would hide the dialog in any
            // case.
            stayedOpen = w->isVisible();
            static_cast<QDialog *>(w)->reject();
        });
        Modal::expectMessage(QMessageBox::Ok);
        f.forms().find_lianxiren()->exec();
        QVERIFY(stayedOpen);
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("atc1"), qPrintable(messages.first()));
    }
};

QTEST_MAIN(SearchStatementTest)
#include "tst_search_statement.moc"
