#include "SearchDriving.h"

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

    void conditionsInOrderEachTextBound()
    {
        const auto s = ContainsSearch::build("QSQLITE", "vtv2",
                                             {{"h12", "张"}, {"h4", ""}, {"h8", "x' or '1'='1"}}, "hid");
        QCOMPARE(s.sql, QString("select * from vtv2 where h12 like :p1 and h4 like :p2 and h8 like :p3 "
                                "order by hid desc"));
        QCOMPARE(s.bindings, (QVariantMap{{":p1", "%张%"}, {":p2", "%%"}, {":p3", "%x' or '1'='1%"}}));
    }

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
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, key);
        QVERIFY(ContainsSearch::build("QSQLITE", table, {{column, "x"}}, key).sql.isEmpty());
    }

    void aDatabaseErrorIsShownAndTheDialogStaysOpen()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(insert(f.data(), "atc1", {{"a1", "张三"}}));
        QVERIFY(f.data()->atc1_all->rerun());
        QVERIFY(QSqlQuery(f.data()->Con_data()).exec("alter table atc1 rename to atc1_gone"));
        bool stayedOpen = false;
        Modal::next([&stayedOpen](QWidget *w) {
            Modal::clickButton(w, "搜 索");
            stayedOpen = w->isVisible();
            static_cast<QDialog *>(w)->reject();
        });
        Modal::expectMessage(QMessageBox::Ok);
        f.forms().find_lianxiren->exec();
        QVERIFY(stayedOpen);
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("atc1"), qPrintable(messages.first()));
    }
};

QTEST_MAIN(SearchStatementTest)
#include "tst_search_statement.moc"
