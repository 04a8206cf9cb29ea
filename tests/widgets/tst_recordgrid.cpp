#include "data/RecordSet.h"
#include "widgets/GridRows.h"
#include "widgets/RecordGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>

// Grids over long lists: a hidden grid follows a long list only while it can
// be seen, and a list longer than a grid's window is shown through a window
// that moves along it.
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

    // Two views over one record set, one of them on a page that is not shown.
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

        // A grid shows a long list through a window of its rows.
        const int window = qMin(rows, int(GridRows::LargeRows));
        QVERIFY(records.last());
        QCOMPARE(shown->model()->rowCount(), window);
        QCOMPARE(shown->recordRow(shown->currentIndex().row()), rows - 1);
        QCOMPARE(hidden->model()->rowCount(), shelved ? 0 : rows);

        // Choosing a row in the grid that is seen moves the shared current row.
        shown->setCurrentIndex(shown->model()->index(shown->gridRow(rows - 2), records.column("name")));
        QCOMPARE(records.currentRow(), rows - 2);

        stack.setCurrentIndex(1);
        QCOMPARE(hidden->model()->rowCount(), window);
        QCOMPARE(hidden->recordRow(hidden->currentIndex().row()), rows - 2);
        QCOMPARE(hidden->currentIndex().siblingAtColumn(records.column("name")).data().toString(), QString("name 2"));
        QCOMPARE(records.currentRow(), rows - 2);
        // The grid left behind lets go of the long list, and takes it up again.
        QCOMPARE(shown->model()->rowCount(), shelved ? 0 : rows);
        stack.setCurrentIndex(0);
        QCOMPARE(shown->model()->rowCount(), window);
        QCOMPARE(shown->recordRow(shown->currentIndex().row()), rows - 2);
        // The row header never had more than the window's rows.
        QCOMPARE(shown->verticalHeader()->count(), window);

        // A re-run shows the first rows everywhere.
        QVERIFY(records.rerun());
        QVERIFY(shown->verticalHeader()->isHidden());
        QCOMPARE(shown->verticalHeader()->defaultSectionSize(), 27);
        QCOMPARE(shown->verticalHeader()->count(), records.loadedRows());
        QCOMPARE(hidden->model()->rowCount(), records.loadedRows());
        QCOMPARE(records.currentRow(), 0);
    }

    // A list longer than the grid's window: every way of moving through it
    // brings the window along, and the row the grid highlights is always the
    // record set's current row (what a delete or an edit acts on).
    void keysAndJumpsCarryTheWindow()
    {
        RecordSet records("t_all", "grid", "t", "id", "select * from t order by id desc");
        RecordGrid grid;
        showThroughWindow(records, grid);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(grid.model()->rowCount(), 100);

        QVERIFY(records.last());
        QCOMPARE(records.currentRow(), 999);
        QCOMPARE(grid.model()->rowCount(), 100);
        QVERIFY(shownIsCurrent(grid, records));
        QCOMPARE(shownName(grid), QString("name 1"));

        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(records.currentRow(), 0);
        QVERIFY(shownIsCurrent(grid, records));
        for (int row = 1; row <= 150; ++row) {
            QTest::keyClick(&grid, Qt::Key_Down);
            QCoreApplication::processEvents();
            QCOMPARE(records.currentRow(), row);
            QVERIFY2(shownIsCurrent(grid, records), qPrintable(QString("row %1").arg(row)));
        }
        for (int i = 0; i < 10; ++i) {
            const int before = records.currentRow();
            QTest::keyClick(&grid, Qt::Key_PageDown);
            QVERIFY(records.currentRow() > before);
            QVERIFY(shownIsCurrent(grid, records));
        }
        const int from = records.currentRow();
        QVERIFY(from > 120);
        for (int row = from - 1; row >= from - 120; --row) {
            QTest::keyClick(&grid, Qt::Key_Up);
            QVERIFY2(records.currentRow() == row, qPrintable(QString("%1 after Up to %2, window from %3")
                                                                  .arg(records.currentRow()).arg(row).arg(grid.recordRow(0))));
            QVERIFY(shownIsCurrent(grid, records));
        }
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(records.currentRow(), 999);
        QVERIFY(shownIsCurrent(grid, records));
        QCOMPARE(grid.verticalHeader()->count(), 100);
    }

    void scrollingSlidesTheWindowUnderTheRowsOnScreen()
    {
        RecordSet records("t_all", "grid", "t", "id", "select * from t order by id desc");
        RecordGrid grid;
        showThroughWindow(records, grid);
        if (QTest::currentTestFailed())
            return;
        QScrollBar *bar = grid.verticalScrollBar();

        // Down to the end of the list, page by page as they are read: the
        // rows on screen stay put while the window moves under them.
        int top = grid.recordRow(grid.rowAt(0));
        QCOMPARE(top, 0);
        for (int i = 0; i < 200 && grid.recordRow(grid.rowAt(grid.viewport()->height() - 2)) < 999; ++i) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const int now = grid.recordRow(grid.rowAt(0));
            QVERIFY2(now >= top, qPrintable(QString("%1 after %2").arg(now).arg(top)));
            top = now;
            QVERIFY(rowsOnScreenAreTheList(grid, records));
        }
        QCOMPARE(records.loadedRows(), 1000);
        QCOMPARE(grid.recordRow(grid.rowAt(grid.viewport()->height() - 2)), 999);
        QCOMPARE(grid.model()->rowCount(), 100);
        // And back up to the first row.
        for (int i = 0; i < 200 && grid.recordRow(grid.rowAt(0)) > 0; ++i) {
            bar->setValue(bar->minimum());
            QCoreApplication::processEvents();
            QVERIFY(rowsOnScreenAreTheList(grid, records));
        }
        QCOMPARE(grid.recordRow(grid.rowAt(0)), 0);

        // In the middle of the list, a click chooses the row clicked, and a
        // delete takes that row away.
        QVERIFY(records.setCurrentRow(500));
        const int clicked = grid.gridRow(500) + 1;
        const QString name = grid.model()->index(clicked, records.column("name")).data().toString();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(clicked, records.column("name"))).center());
        QCOMPARE(records.currentRow(), 501);
        QCOMPARE(records.text("name"), name);
        QVERIFY(records.deleteCurrent());
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QString("select count(*) from t where name = '%1'").arg(name)) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(shownIsCurrent(grid, records));
        QVERIFY(rowsOnScreenAreTheList(grid, records));
    }

    // Ctrl+A chooses every row of the list, not only the window's.
    void chosenRowsAreRowsOfTheList()
    {
        RecordSet records("t_all", "grid", "t", "id", "select * from t order by id desc");
        RecordGrid grid;
        showThroughWindow(records, grid);
        if (QTest::currentTestFailed())
            return;
        grid.setChoosingSeveral(true);
        QVERIFY(records.loadAll());

        QVERIFY(records.setCurrentRow(600));
        const int a = grid.gridRow(600);
        QVERIFY(a >= 0);
        const int column = records.column("name");
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grid.visualRect(grid.model()->index(a + 2, column)).center());
        QCOMPARE(grid.chosenRows(), (QList<int>{600, 602}));
        // Scrolling on slides the window; the rows chosen stay chosen.
        QScrollBar *bar = grid.verticalScrollBar();
        const int offset = grid.recordRow(0);
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QVERIFY(grid.recordRow(0) > offset);
        QCOMPARE(grid.chosenRows(), (QList<int>{600, 602}));
        QVERIFY(!grid.allChosen());

        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(grid.allChosen());
        QCOMPARE(grid.chosenRows().size(), 1000);
        // A move of the current row by anything but the grid chooses that row alone.
        QVERIFY(records.setCurrentRow(10));
        QCOMPARE(grid.chosenRows(), QList<int>{10});
        QVERIFY(!grid.allChosen());
    }

private:
    // A list of 1,000 rows in a grid on screen whose window holds 100 of them.
    void showThroughWindow(RecordSet &records, RecordGrid &grid)
    {
        fill(1000);
        QVERIFY(records.rerun());
        grid.setWindowRows(100);
        grid.setRecordSet(&records, {"name"});
        grid.resize(300, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    static QString shownName(const RecordGrid &grid)
    {
        return grid.currentIndex().siblingAtColumn(grid.recordSet()->column("name")).data().toString();
    }
    static bool shownIsCurrent(const RecordGrid &grid, const RecordSet &records)
    {
        return grid.currentIndex().isValid() && grid.recordRow(grid.currentIndex().row()) == records.currentRow()
            && shownName(grid) == records.text("name");
    }
    // Every row on screen shows the list's row it stands for.
    static bool rowsOnScreenAreTheList(const RecordGrid &grid, const RecordSet &records)
    {
        const int column = records.column("name");
        for (int y = 1; y < grid.viewport()->height(); y += grid.rowHeight(0)) {
            const int row = grid.rowAt(y);
            if (row < 0)
                break;
            if (grid.model()->index(row, column).data() != records.value(grid.recordRow(row), "name"))
                return false;
        }
        return true;
    }
};

QTEST_MAIN(RecordGridTest)
#include "tst_recordgrid.moc"
