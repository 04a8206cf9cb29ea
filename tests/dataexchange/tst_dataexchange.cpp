/*
 * Drives export, import and the progress window through a real main window, each test on an
 * AppFixture of its own. The answers to the coming windows are queued in Modal first, in the order
 * they are needed, and only then is the menu command triggered, because the windows open while
 * that call runs. Afterwards the tests compare the messages, the written files, the database rows
 * and the view shown. Modal's queue is shared by the tests, so cleanup() checks and empties it.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "app/MainMenu.h"
#include "app/Ta_main.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "customers/TFrame_liebiao.h"
#include "dataexchange/ImportDialog.h"
#include "exchange/SheetReader.h"
#include "widgets/ListView.h"
#include "widgets/RecordGrid.h"
#include "widgets/WorkProgress.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Adds one company and three customers carrying its name in a18. The values are awkward on
// purpose: "=王五" looks like a spreadsheet formula, and a17 holds a comma, quotes and a line break,
// which a CSV file must quote. Stops with false at the first failing statement.
bool addCustomers(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec("insert into atc2 (c1, c11) values ('甲公司', '1')"))
        return false;
    for (const char *name : {"张三", "李四", "=王五"}) {
        q.prepare("insert into atc1 (a1, a3, a14, a18, a17) values (:a, '123', '1', '甲公司', :d)");
        q.bindValue(":a", QString::fromUtf8(name));
        q.bindValue(":d", QStringLiteral("描述,\"引号\"\n第二行"));
        if (!q.exec())
            return false;
    }
    return true;
}

} // namespace

class DataExchangeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row too, so an answer left unused fails the row that
    // queued it.
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    // The rows differ in the file extension alone, so both formats must bring back the same data.
    void menuExportsTheShownListAndImportsItBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "客户.xlsx";
        QTest::newRow("csv") << "客户.csv";
    }
    void menuExportsTheShownListAndImportsItBack()
    {
        QFETCH(QString, file);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QVERIFY(addCustomers(f.data()->Con_data()));
        // The rows were inserted by plain SQL, so the list has to query again to hold them before
        // it is shown.
        QVERIFY(f.data()->atc1_all->rerun());
        f.main()->showView(Ta_main::View::CustomerList);
        // Another desk adds a customer after the list opened: it is not in
        // the list shown, so not in the file either.
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into atc1 (a1, a14) values ('后来的', 1)"));
        QTemporaryDir dir;
        const QString path = dir.filePath(file);

        Modal::answerFile(path);
        Modal::expectMessage();
        f.menuCommand("数据交换", "导出至Excel")->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages().value(0), QStringLiteral("已导出 3 条记录至:\n%1").arg(QDir::toNativeSeparators(path)));

        QSqlQuery q(f.data()->Con_data());
        // With the table emptied the three rows of the file count as new, giving "导入 3 条, 更新 0 条",
        // and the row count checked later can only come from the import.
        QVERIFY(q.exec("delete from atc1"));
        QVERIFY(f.data()->atc1_all->rerun());
        // This handler is still running when its click on "浏览..." asks for a file, so the path
        // queued after it answers that request. A failed QVERIFY in here leaves the lambda only,
        // not the test.
        Modal::next([](QWidget *w) {
            auto *dialog = qobject_cast<ImportDialog *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->chosenTable(), QString("atc1"));
            QVERIFY(Modal::clickButton(dialog, "浏览..."));
            // Matched by caption, previewed as stored.
            QVERIFY(dialog->previewTable()->rowCount() == 3);
            QCOMPARE(dialog->previewTable()->horizontalHeaderItem(0)->text(), QString("中文名"));
            // The list is exported newest first: 张三, added first, is the last of the three rows.
            QCOMPARE(dialog->previewTable()->item(2, 0)->text(), QString("张三"));
            QVERIFY(Modal::clickButton(dialog, "导 入"));
        });
        Modal::answerFile(path);
        Modal::expectMessage();
        f.menuCommand("数据交换", "从Excel导入")->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"导入 3 条, 更新 0 条, 跳过 0 条"});
        // The list shows the imported rows.
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        QCOMPARE(f.data()->atc1_all->rowCount(), 3);
        QVERIFY(q.exec("select a1, a14, a18, a17 from atc1 order by aid"));
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join('|');
        // Rows are inserted in file order, so by aid the customers now stand in reverse: "=王五"
        // first, 张三 last.
        QCOMPARE(rows, (QStringList{"=王五|1|甲公司|描述,\"引号\"\n第二行", "李四|1|甲公司|描述,\"引号\"\n第二行",
                                    "张三|1|甲公司|描述,\"引号\"\n第二行"}));
    }

    void skippedRowsAreListedBeforeAndAfter()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir dir;
        const QString path = dir.filePath("公司.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("公司名称,总机\n甲公司,1\n乙公司,\n");
        file.close();
        const QString report = dir.filePath("跳过的行.csv");
        Modal::next([](QWidget *w) {
            auto *dialog = qobject_cast<ImportDialog *>(w);
            QVERIFY(dialog);
            dialog->chooseList("atc2");
            QVERIFY(Modal::clickButton(dialog, "浏览..."));
            QVERIFY(Modal::clickButton(dialog, "导 入"));
        });
        Modal::answerFile(path);
        Modal::next([](QWidget *w) {   // the rows that will be skipped
            QCOMPARE(w->objectName(), QString("skippedRows"));
            QVERIFY(Modal::clickButton(w, "继续导入"));
        });
        Modal::expectMessage();
        // Saving asks for a path and then shows a message of its own, both while this window is
        // open, hence the two answers queued after it. The import's message comes earlier and is
        // therefore value(0).
        Modal::next([](QWidget *w) {   // the rows skipped, saved as a CSV file
            QCOMPARE(w->objectName(), QString("skippedRows"));
            QVERIFY(Modal::clickButton(w, "保存为CSV文件..."));
            QVERIFY(Modal::clickButton(w, "关 闭"));
        });
        Modal::answerFile(report);
        Modal::expectMessage();
        f.menuCommand("数据交换", "从Excel导入")->trigger();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.value(0), QString("导入 1 条, 更新 0 条, 跳过 1 条"));
        QFile saved(report);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(saved.readAll()).contains("3,\"“总机”为空"));
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Company);
        QCOMPARE(f.data()->atc2_all->rowCount(), 1);
    }

    void workspaceExportsItsCustomersListsAsThreeSheets()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1, a3, a14, a18) values ('张三', '1', '0', '')"));
        QVERIFY(q.exec("insert into atc1 (a1, a3, a14, a18) values ('李四', '2', '0', '')"));
        // Both customers get an activity, but only customer 1 gets an analysis and a memo. The
        // export must count 3 records; a 4 would mean that 李四's activity had slipped in.
        for (const char *customer : {"1", "2"}) {
            q.prepare("insert into vtv1 (e2, e3, e5, e11) values (:c, '2008-11-30 09:05', '拜访', 'x')");
            q.bindValue(":c", customer);
            QVERIFY(q.exec());
        }
        QVERIFY(q.exec("insert into vtv2 (h1, h2, h4) values ('1', '软件', 3)"));
        QVERIFY(q.exec("insert into vtv3 (j1, j4, j5, j7) values ('1', '备忘', '1', '0')"));
        QVERIFY(f.data()->atc1_all->rerun());
        QVERIFY(q.exec("update ptp1 set watts='1'"));  // no quick-start guide
        f.data()->ptp1_all->reopen();
        f.main()->resize(1100, 760);
        f.main()->show();
        // The grid needs its final layout before a cell position can be worked out and clicked.
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        f.main()->showView(Ta_main::View::CustomerList);
        // A double click on 张三, the older, opens the workspace.
        RecordGrid *grid = f.main()->Frame_liebiao1()->grid();
        int shown = 0;
        // A hidden column has no area to click, so the first visible one is used.
        while (grid->isColumnHidden(shown))
            ++shown;
        const QPoint at = grid->visualRect(grid->model()->index(1, shown)).center();
        // Qt's item views accept a double click only on the item last pressed, so a plain click on
        // the same spot goes first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);

        QTemporaryDir dir;
        const QString path = dir.filePath("张三.xlsx");
        Modal::answerFile(path);
        Modal::expectMessage();
        f.menuCommand("数据交换", "导出至Excel")->trigger();
        QVERIFY(Modal::allAnswered());
        QVERIFY(Modal::takeMessages().value(0).startsWith("已导出 3 条记录至"));
        QString error;
        std::unique_ptr<SheetReader> reader = SheetReader::open(path, &error);
        QVERIFY2(reader, qPrintable(error));
        QStringList names;
        for (const SheetReader::Sheet &sheet : reader->sheets())
            names << sheet.name;
        QCOMPARE(names, (QStringList{"活动", "分析", "备忘"}));
    }

    void everyGridExportsItsListFromItsContextMenu()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into vtv4 (o1, o2, o5, o11) values ('软件甲', '软件', 100, '新品')"));
        QVERIFY(f.data()->vtv4_all->rerun());
        f.main()->showView(Ta_main::View::Product);
        auto *view = qobject_cast<ListView *>(f.main()->viewWidget(Ta_main::View::Product));
        QVERIFY(view);
        QMenu menu;
        // The menu is filled directly and never popped up, so its single action can be triggered
        // without a mouse.
        view->grid()->fillContextMenu(&menu);
        QCOMPARE(menu.actions().size(), 1);
        QTemporaryDir dir;
        Modal::answerFile(dir.filePath("产品.csv"));
        Modal::expectMessage();
        menu.actions().first()->trigger();
        QVERIFY(Modal::allAnswered());
        QVERIFY(Modal::takeMessages().value(0).startsWith("已导出 1 条记录至"));
        QFile file(dir.filePath("产品.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("软件甲"));
    }

    void progressWindowCancels()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        // Without a delay the window appears early enough for the handler to press its button. The
        // setting is static and outlives this test, so it is set to 600 at the end.
        WorkProgress::setDelay(0);
        Modal::next([](QWidget *w) {
            QCOMPARE(w->objectName(), QString("workProgress"));
            QVERIFY(Modal::clickButton(w, "取 消"));
        });
        WorkProgress progress(f.main(), "正在导出");
        int steps = 0;
        // step() returns false once cancelled. The position passed cycles through 0 to 999, and
        // the limit of 200000 ends the loop if the cancel never arrives, which the last check then
        // reports.
        while (progress.step(steps % 1000) && steps < 200000)
            ++steps;
        QVERIFY(progress.cancelled());
        QVERIFY(steps < 200000);
        WorkProgress::setDelay(600);
    }
};

QTEST_MAIN(DataExchangeTest)
#include "tst_dataexchange.moc"
