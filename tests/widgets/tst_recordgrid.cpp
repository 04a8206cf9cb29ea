#include "data/RecordSet.h"
#include "widgets/GridRows.h"
#include "widgets/RecordGrid.h"

#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>

// Two views over one record set, one of them on a page that is not shown:
// a hidden grid follows a long list only while it can be seen.
class RecordGridTest : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;

    void fill(int rows)
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec("drop table if exists t"));
        QVERIFY(q.exec("create table t (id integer primary key, name text)"));
        QVERIFY(m_db.transaction());
        QVERIFY(q.prepare("insert into t (id, name) values (?, ?)"));
        for (int i = 1; i <= rows; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QString("name %1").arg(i));
            QVERIFY(q.exec());
        }
        QVERIFY(m_db.commit());
    }

private slots:
    void initTestCase()
    {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "grid");
        m_db.setDatabaseName(":memory:");
        QVERIFY(m_db.open());
    }

    void hiddenGridFollowsOnlyWhenSeen_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shelved");
        QTest::newRow("short list: every grid follows") << 300 << false;
        QTest::newRow("long list: the hidden grid waits") << GridRows::LargeRows + 10 << true;
    }

    void hiddenGridFollowsOnlyWhenSeen()
    {
        QFETCH(int, rows);
        QFETCH(bool, shelved);
        fill(rows);
        RecordSet records("t_all", "grid", "t", "id", "select * from t order by id desc");
        QVERIFY(records.rerun());

        QStackedWidget stack;
        auto *shown = new RecordGrid;
        auto *hidden = new RecordGrid;
        stack.addWidget(shown);
        stack.addWidget(hidden);
        shown->setRecordSet(&records, {"name"});
        hidden->setRecordSet(&records, {"name"});
        stack.setCurrentIndex(0);
        shown->verticalHeader()->hide();
        shown->verticalHeader()->setDefaultSectionSize(27);

        QVERIFY(records.last());
        QCOMPARE(shown->model()->rowCount(), rows);
        QCOMPARE(shown->currentIndex().row(), rows - 1);
        QCOMPARE(hidden->model()->rowCount(), shelved ? 0 : rows);

        // Choosing a row in the grid that is seen moves the shared current row.
        shown->setCurrentIndex(shown->model()->index(rows - 2, records.column("name")));
        QCOMPARE(records.currentRow(), rows - 2);

        stack.setCurrentIndex(1);
        QCOMPARE(hidden->model()->rowCount(), rows);
        QCOMPARE(hidden->currentIndex().row(), rows - 2);
        QCOMPARE(hidden->model()->index(rows - 2, records.column("name")).data().toString(), QString("name 2"));
        QCOMPARE(records.currentRow(), rows - 2);
        // The grid left behind lets go of the long list, and takes it up again.
        QCOMPARE(shown->model()->rowCount(), shelved ? 0 : rows);
        stack.setCurrentIndex(0);
        QCOMPARE(shown->model()->rowCount(), rows);
        QCOMPARE(shown->currentIndex().row(), rows - 2);

        // A re-run shows the first rows everywhere; a grid that showed the long
        // list has a fresh row header (the old one kept room for every row),
        // set up as before.
        const QHeaderView *before = shown->verticalHeader();
        QVERIFY(records.rerun());
        QCOMPARE(shown->verticalHeader() != before, shelved);
        QVERIFY(shown->verticalHeader()->isHidden());
        QCOMPARE(shown->verticalHeader()->defaultSectionSize(), 27);
        QCOMPARE(shown->verticalHeader()->count(), records.loadedRows());
        QCOMPARE(hidden->model()->rowCount(), records.loadedRows());
        QCOMPARE(records.currentRow(), 0);
    }
};

QTEST_MAIN(RecordGridTest)
#include "tst_recordgrid.moc"
