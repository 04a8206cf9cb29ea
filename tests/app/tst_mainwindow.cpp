/*
 * Tests the main window as a whole, from its first showing to the question asked on closing. A
 * navigation button first checks that customers are loaded, except the customer button itself,
 * then re-runs its record set with the standard statement and switches the view. The flag watts in
 * table ptp1 decides whether the quick-start guide opens on showing, so tests may set it
 * beforehand to keep the guide away. Most tests use an AppFixture in this process; the last one
 * starts the built program as separate processes to check the lock that allows a single copy.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TestServer.h"
#include "app/Ta_gour.h"
#include "app/Ta_main.h"
#include "companies/TFrame_fenzu.h"
#include "data/Db.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QMenuBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QLabel>
#include <QToolButton>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QSqlRecord>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Adds customers named 客户0, 客户1 and so on. The re-run at the end matters: the guard on the
// navigation buttons looks at the rows loaded in atc1_all, not at the table.
void addCustomers(TData_in *data, int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(Db::exec(data->Con_data(), "insert into atc1 (a1, a18) values (:a, :b)",
                         {{":a", QString("客户%1").arg(i)}, {":b", "公司"}}));
    data->atc1_all->rerun();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    void startsOnCustomerListWithItsLook()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Ta_main *m = f.main();
        QCOMPARE(m->windowTitle(), QString("Tandrel CRM"));
        QCOMPARE(m->visibleView(), Ta_main::View::CustomerList);
        QCOMPARE(m->menuBar()->actions().size(), 8);
        auto *version = m->statusBar()->findChild<QLabel *>("statusPanel2");
        QVERIFY(version);
        QCOMPARE(version->text(), QString("V2.08.0429"));
        const QStringList captions{"客 户", "公 司", "活 动", "分 析", "产 品", "员 工"};
        // Listed in the order of the captions above, which is not the order of the numbers in the
        // names: BitBtn8 comes fourth, before BitBtn5.
        const QList<QToolButton *> nav{m->BitBtn1, m->BitBtn3, m->BitBtn4, m->BitBtn8, m->BitBtn5, m->BitBtn6};
        for (int i = 0; i < nav.size(); ++i)
            QCOMPARE(nav[i]->text(), captions[i]);
    }

    void fitsAScreenEightHundredPixelsWide()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        // Marks the guide as already seen. The record set has to be reopened to notice the change,
        // or showing the window would open the guide and block the test.
        QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts='1'"));
        f.data()->ptp1_all->reopen();
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        // The size hint is the smallest width the layout accepts, so one wide row of buttons is
        // enough to break this. The actual width is printed on failure.
        QVERIFY2(f.main()->minimumSizeHint().width() <= 800, qPrintable(QString::number(f.main()->minimumSizeHint().width())));
    }

    // The customer button BitBtn1 has no row here because it is not guarded: it has to work when
    // there are no customers yet.
    void guardedButtonsRefuseWithoutCustomers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("公 司") << "BitBtn3";
        QTest::newRow("活 动") << "BitBtn4";
        QTest::newRow("分 析") << "BitBtn8";
        QTest::newRow("产 品") << "BitBtn5";
        QTest::newRow("员 工") << "BitBtn6";
    }
    void guardedButtonsRefuseWithoutCustomers()
    {
        QFETCH(QString, button);
        AppFixture f;
        QVERIFY(f.isValid());
        auto *b = f.main()->findChild<QToolButton *>(button);
        QVERIFY(b);
        // Queued before the click, since the message box blocks inside it.
        Modal::expectMessage();
        b->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户后才能使用此功能"});
        QVERIFY(Modal::allAnswered());
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
    }

    void guardFiresAfterAnEmptyResultUntilCustomersReruns()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addCustomers(f.data(), 2);
        RecordSet *customers = f.data()->atc1_all;
        // A search that matches nobody leaves the record set empty although the table has two
        // customers, which is enough to set off the guard.
        customers->rerun("select * from atc1 where a1 like :a order by aid DESC", {{":a", "%无此人%"}});
        Modal::expectMessage();
        f.main()->BitBtn4->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户后才能使用此功能"});
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);

        // Calling showView() directly goes round the guard. It moves away from the customer list
        // so that the next click has a view to switch back from.
        f.main()->showView(Ta_main::View::Product);
        f.main()->BitBtn1->click();  // no guard: shows the list and reads it all again
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        // The search is gone: the standard statement is back and has loaded both customers.
        QCOMPARE(customers->statement(), customers->standardStatement());
        QCOMPARE(customers->loadedRows(), 2);

        f.main()->BitBtn4->click();
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Activity);
        QVERIFY(Modal::allAnswered());
    }

    void navigationRerunsItsRecordSetAndSwitchesView_data()
    {
        QTest::addColumn<QString>("button");
        // Holds the object name of the record set, by which findChild() looks it up below.
        QTest::addColumn<QString>("records");
        QTest::addColumn<int>("view");
        QTest::newRow("公 司") << "BitBtn3" << "atc2_all" << int(Ta_main::View::Company);
        QTest::newRow("活 动") << "BitBtn4" << "vtv1_all" << int(Ta_main::View::Activity);
        QTest::newRow("分 析") << "BitBtn8" << "vtv2_all" << int(Ta_main::View::Analysis);
        QTest::newRow("产 品") << "BitBtn5" << "vtv4_all" << int(Ta_main::View::Product);
        QTest::newRow("员 工") << "BitBtn6" << "utm1_all" << int(Ta_main::View::Employee);
    }
    void navigationRerunsItsRecordSetAndSwitchesView()
    {
        QFETCH(QString, button);
        QFETCH(QString, records);
        QFETCH(int, view);
        AppFixture f;
        QVERIFY(f.isValid());
        // One customer is needed to get past the guard.
        addCustomers(f.data(), 1);
        auto *rs = f.data()->findChild<RecordSet *>(records);
        QVERIFY(rs);
        const QString table = rs->table();
        // The condition 1=0 matches nothing, so the set is left empty with a statement of its own.
        // The click then has to restore the standard statement and pick up the row inserted next;
        // otherwise the statement or the count of 1 would be wrong.
        rs->rerun(QString("select * from %1 where 1=0").arg(table));
        QVERIFY(Db::exec(f.data()->Con_data(), QString("insert into %1 default values").arg(table)));
        f.main()->findChild<QToolButton *>(button)->click();
        QCOMPARE(int(f.main()->visibleView()), view);
        QCOMPARE(rs->statement(), rs->standardStatement());
        QCOMPARE(rs->loadedRows(), 1);
        QVERIFY(Modal::allAnswered());
    }

    void firstShowStoresTheFlagAndOpensTheGuideOnce()
    {
        ProgramFolder *folder = nullptr;
        QString path;
        {
            AppFixture f;
            QVERIFY(f.isValid());
            path = f.folder().path();
            QString guideTitle;
            Modal::next([&](QWidget *w) {
                guideTitle = w->windowTitle();
                static_cast<QDialog *>(w)->accept();
            });
            f.main()->show();
            // The guide is opened by a check that show() queues, so the event loop has to run
            // before the handler is called. QTRY_VERIFY keeps it running while it waits.
            QTRY_VERIFY(Modal::allAnswered());
            QCOMPARE(guideTitle, QString("快速入门"));
            // Read from the database and not from the record set, since the next start will find
            // just what was stored.
            QSqlQuery q(f.data()->Con_data());
            QVERIFY(q.exec("select watts from ptp1") && q.next());
            QCOMPARE(q.value(0).toString(), QString("1"));

            // The next start on the same databases does not show the guide.
            Settings settings(path);
            // A second set of forms on the same folder stands in for a restart, while the first
            // one still exists.
            Forms again;
            QString error;
            QVERIFY2(again.create(path, settings, &error), qPrintable(error));
            again.a_main->show();
            QCoreApplication::processEvents();  // runs the first-run check the showing queued
            QVERIFY(Modal::takeUnexpected().isEmpty());
            // Hidden and not closed, because close() would ask whether to leave the program.
            again.a_main->hide();
        }
        Q_UNUSED(folder);
    }

    void closingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("OK") << int(QMessageBox::Ok) << true;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
    }
    void closingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts='1'"));
        f.data()->ptp1_all->reopen();
        f.main()->show();
        // A view other than the starting one, so that cancelling can be seen to leave the user
        // where they were.
        f.main()->showView(Ta_main::View::Product);
        QString title;
        Modal::next([&](QWidget *w) {
            // If some other dialog turns up it is rejected, which keeps the test from hanging; the
            // title stays empty and the comparison below fails.
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return static_cast<QDialog *>(w)->reject();
            title = box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        // close() returns whether the window accepted being closed, so the answer shows both here
        // and in its visibility.
        const bool result = f.main()->close();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(title, QString("退出|确认退出吗?"));
        QCOMPARE(result, closed);
        QCOMPARE(f.main()->isVisible(), !closed);
        if (!closed)
            QCOMPARE(f.main()->visibleView(), Ta_main::View::Product);
    }

    void wheelStepsOneRecordAndStopsAtTheEnds()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addCustomers(f.data(), 3);
        RecordSet *rs = f.data()->atc1_all;
        // Views are made when first shown: make them all.
        for (int v = int(Ta_main::View::CustomerList); v <= int(Ta_main::View::Employee); ++v)
            f.main()->viewWidget(Ta_main::View(v));
        const QList<RecordGrid *> grids = f.main()->findChildren<RecordGrid *>();
        RecordGrid *grid = nullptr;
        for (RecordGrid *g : grids) {
            if (g->recordSet() == rs)
                grid = g;
        }
        QVERIFY(grid);
        QVERIFY(grid->wheelStepping());
        f.main()->show();
        // Sends a wheel event straight to the viewport of the grid. A delta of 120 is one notch,
        // and a positive value means turning away from the user, towards earlier records.
        auto turn = [&](int delta) {
            const QPointF at = grid->viewport()->rect().center();
            QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &e);
        };
        QCOMPARE(rs->currentRow(), 0);
        turn(120);  // away from the user at the first record: stays
        QCOMPARE(rs->currentRow(), 0);
        turn(-120);
        QCOMPARE(rs->currentRow(), 1);
        // The highlighted row in the grid has to move together with the record set.
        QCOMPARE(grid->currentIndex().row(), 1);
        turn(-120);
        turn(-120);  // past the last record: stays
        // Of the two turns, the first went from row 1 to row 2 and the second had no effect, as
        // row 2 is the last of three.
        QCOMPARE(rs->currentRow(), 2);
        turn(120);
        QCOMPARE(rs->currentRow(), 1);

        // All nine record grids step with the wheel.
        int stepping = 0;
        for (RecordGrid *g : grids)
            stepping += g->wheelStepping() ? 1 : 0;
        QCOMPARE(stepping, 9);
        f.main()->hide();
    }

    void navigationBarCollapsesAndOpens()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // The window must be on screen for this test, because isVisible() is false for the
        // children of a hidden window.
        f.main()->show();
        auto *bar = f.main()->findChild<QWidget *>("navigationBar");
        auto *collapse = f.main()->findChild<QToolButton *>("collapseStrip");
        auto *expand = f.main()->findChild<QToolButton *>("expandStrip");
        QCOMPARE(bar->width(), 81);
        QVERIFY(!expand->isVisible());
        collapse->click();
        // The bar shrinks from 81 to 13 pixels instead of vanishing, which leaves room for the
        // strip that opens it again.
        QCOMPARE(bar->width(), 13);
        QVERIFY(expand->isVisible());
        QVERIFY(!f.main()->BitBtn1->isVisible());
        expand->click();
        QCOMPARE(bar->width(), 81);
        QVERIFY(f.main()->BitBtn1->isVisible());
        QVERIFY(!expand->isVisible());
        f.main()->hide();
    }

    // Checks the switch on its own: one call has to disable the navigation buttons together with
    // all eight menus, and a second call has to bring them back.
    void deletePanelStateDisablesNavigationAndMenus()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        f.main()->setNavigationEnabled(false);
        QVERIFY(!f.main()->BitBtn1->isEnabled());
        const auto menus = f.main()->menuBar()->actions();
        QCOMPARE(menus.size(), 8);
        for (QAction *menu : menus)
            QVERIFY(!menu->isEnabled());
        f.main()->setNavigationEnabled(true);
        QVERIFY(f.main()->BitBtn1->isEnabled());
        for (QAction *menu : menus)
            QVERIFY(menu->isEnabled());
    }

    void secondCopyEndsAtOnceAndAStaleLockIsTakenOver()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        // Qt expects the runtime folder to be accessible to its owner alone.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString lockPath = runtime.filePath("quilletcrm_velmar.lock");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Puts the lock file in a folder of this test, so a copy of the program running on the
        // same machine does not interfere.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        // The offscreen platform lets the program open its window on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The program runs from a folder of its own with fresh databases.
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString program = folder.file("tandrelcrm");
        QVERIFY(QFile::copy(QStringLiteral(TANDREL_DIST_DIR "/tandrelcrm"), program));
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        {
            // The test process plays the first copy by holding the lock itself. tryLock(0) does
            // not wait, and the lock is released at the end of this block, before the later starts
            // need it.
            QLockFile running(lockPath);
            QVERIFY(running.tryLock(0));
            QProcess second;
            second.setProcessEnvironment(env);
            second.start(program);
            QVERIFY(second.waitForFinished(15000));
            // A second copy ends by itself with code 0, so being refused does not count as an
            // error.
            QCOMPARE(second.exitCode(), 0);
        }

        // The start the benchmark measures ends as soon as the window is painted,
        // and leaves no lock behind either (past the quick-start guide, whose
        // flag is set here in the database file).
        if (!TestServer::active()) {
            {
                // The connection object has to be gone before removeDatabase() is called, which is
                // why it lives in a block of its own; Qt warns about a connection still in use
                // otherwise.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "first-run-done");
                db.setDatabaseName(folder.file("Data/Main_data.db"));
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec("update ptp1 set watts='1'"));
                db.close();
            }
            QSqlDatabase::removeDatabase("first-run-done");
            QProcessEnvironment measured = env;
            measured.insert("TANDREL_QUIT_WHEN_SHOWN", "1");
            QProcess timed;
            timed.setProcessEnvironment(measured);
            timed.start(program);
            QVERIFY(timed.waitForFinished(30000));
            QCOMPARE(timed.exitCode(), 0);
            QVERIFY(!QFile::exists(lockPath));
        }

        // A lock left by a copy that crashed (its process is gone) is taken over.
        QFile stale(lockPath);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // Imitates the contents of a QLockFile: process number, program name and host name, one to
        // a line. The host must be this machine, because Qt can look for the process just on its
        // own host. The number 999999 stands for a process that is no longer there.
        stale.write("999999\ntandrelcrm\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QProcess next;
        next.setProcessEnvironment(env);
        next.start(program);
        QVERIFY(next.waitForStarted());
        // It has started past the check when the lock file names it.
        const auto lockHolder = [&lockPath] {
            // The first line of the lock file is the process number. If the file cannot be opened,
            // for instance while it is being replaced, 0 is returned and the comparison below
            // tries again.
            QFile lock(lockPath);
            return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), next.processId(), 15000);
        QVERIFY2(next.state() == QProcess::Running, "a stale lock must not keep the program from starting");
        // Nobody would close this copy, so it is killed. Waiting afterwards makes sure it has
        // ended before its QProcess and the temporary folders are destroyed.
        next.kill();
        next.waitForFinished();
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
