/*
 * Drives the main window's menu bar as a user would and checks what each command leaves behind.
 * Each test builds its own AppFixture, and the table-driven one then fills tables at one of three
 * levels, gives the list record sets a narrowed statement and triggers one command. Message boxes
 * and dialogs are answered through Modal, whose expectations have to be set before the command
 * runs. The outcome is read back from the visible view, the collected messages and the statement
 * each record set last ran.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "app/MainMenu.h"
#include "app/Ta_main.h"
#include "customers/TFrame_liebiao.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/DeletePanel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// How much fill() puts in: no rows, one atc1 row, or one row in each of the six list tables. The
// levels let a row of the table-driven test meet or miss a command's precondition on purpose.
enum Data { Nothing, CustomersOnly, Everything };

// Returns void because QVERIFY leaves the function with a plain return on failure. Nothing returns
// before the re-run as well, so the record sets are then left as the fixture made them.
void fill(TData_in *d, Data data)
{
    if (data == Nothing)
        return;
    QVERIFY(Db::exec(d->Con_data(), "insert into atc1 (a1) values ('王五')"));
    if (data == Everything) {
        for (const char *sql : {"insert into atc2 (c1) values ('华东贸易')", "insert into vtv1 (e3, e5) values ('2008-11-30 09:05', '拜访')",
                                "insert into vtv2 (h2, h4) values ('打印机', 1)", "insert into vtv4 (o1, o5) values ('打印机', 1)",
                                "insert into utm1 (u1) values ('赵六')"})
            QVERIFY(Db::exec(d->Con_data(), sql));
    }
    // The rows went in by SQL on the connection, past the record sets, so the sets run again to
    // pick them up. All six run even for CustomersOnly, where five of the tables gained nothing.
    for (RecordSet *rs : {d->atc1_all, d->atc2_all, d->vtv1_all, d->vtv2_all, d->vtv4_all, d->utm1_all})
        rs->rerun();
}

// Narrows every list to a statement of its own that keeps its rows, so a
// re-run shows as the standard statement coming back.
void narrowAll(TData_in *d)
{
    // With :a bound to 0 the condition passes keys from 0 up, so the rows stay while the statement
    // text differs from the standard one. That difference is what commandTakesItsSteps looks for
    // at its end.
    for (RecordSet *rs : {d->atc1_all, d->atc2_all, d->vtv1_all, d->vtv2_all, d->vtv4_all, d->utm1_all})
        QVERIFY(rs->rerun(QString("select * from %1 where %2 >= :a").arg(rs->table(), rs->keyColumn()), {{":a", 0}}));
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, failed ones included. Modal
    // is used through static calls, so an unanswered expectation could otherwise reach the next
    // test, with a handler that refers to locals already gone.
    void cleanup() { Modal::reset(); }

    void menuTreeHasItsEntriesInOrderWithoutAccelerators()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const QList<QAction *> menus = f.main()->menuBar()->actions();
        QStringList titles;
        for (QAction *m : menus)
            titles << m->text();
        QCOMPARE(titles, (QStringList{"系统", "客户", "公司", "产品", "员工", "搜索", "报表", "帮助"}));

        // Runs parallel to the titles above, entry i belonging to menu i, with "-" for a
        // separator. The title comparison has already ended the test unless there are exactly
        // eight menus in this order, so entries[i] stays in range.
        const QList<QStringList> entries{
            {"数据交换", "连接掌上设备...", "数据同步", "备份数据", "恢复数据", "-", "退出系统"},
            {"新建客户", "-", "刷新"},
            {"新建公司", "-", "刷新"},
            {"新建产品", "-", "刷新"},
            {"新建员工", "-", "刷新"},
            {"客户信息", "公司信息", "销售活动", "销售分析", "产品信息", "员工信息"},
            {"客户清单表", "公司清单表", "销售活动表", "销售分析表", "产品清单表", "员工清单表"},
            {"关于", "在线帮助"},
        };
        for (int i = 0; i < menus.size(); ++i) {
            QStringList shown;
            for (QAction *a : menus[i]->menu()->actions()) {
                shown << (a->isSeparator() ? QString("-") : a->text());
                // In Qt an '&' in the text marks the accelerator letter, so its absence together
                // with an empty shortcut means no keyboard shortcut of either kind.
                QVERIFY2(!a->text().contains('&') && a->shortcut().isEmpty(), qPrintable(a->text()));
                const QStringList greyed{"数据同步"};
                // Compared both ways: 数据同步 must be grey in the first menu, and a grey entry
                // anywhere else fails just the same.
                const bool disabled = i == 0 && greyed.contains(a->text());
                QCOMPARE(!a->isEnabled(), disabled);
            }
            QCOMPARE(shown, entries[i]);
        }
        QMenu *exchange = menus[0]->menu()->actions()[0]->menu();
        QVERIFY(exchange);
        QCOMPARE(exchange->actions().size(), 2);
        QCOMPARE(exchange->actions()[0]->text(), QString("从Excel导入"));
        QCOMPARE(exchange->actions()[1]->text(), QString("导出至Excel"));
        QVERIFY(exchange->actions()[0]->isEnabled() && exchange->actions()[1]->isEnabled());
    }

    void commandTakesItsSteps_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("command");
        // Carried as an int, since the local enum is not registered as a meta type, and cast back
        // to Data when fetched.
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("message");   // guard message, or empty
        QTest::addColumn<int>("view");          // view shown after; -1: unchanged
        QTest::addColumn<QString>("rerun");     // record set re-run with its standard statement, or empty
        QTest::addColumn<QString>("dialog");    // window opened, or empty
        const QString noCustomers = "请先创建客户后才能使用此功能";
        const int same = -1;
        using V = Ta_main::View;

        // The four 新建 commands have no guard: on empty tables they switch to their list and open
        // their window without re-running a record set.
        QTest::newRow("新建客户, empty") << "客户" << "新建客户" << int(Nothing) << "" << int(V::CustomerList) << "" << "new_lianxiren";
        QTest::newRow("客户 刷新, empty") << "客户" << "刷新" << int(Nothing) << noCustomers << same << "" << "";
        QTest::newRow("客户 刷新") << "客户" << "刷新" << int(CustomersOnly) << "" << int(V::CustomerList) << "atc1_all" << "";
        QTest::newRow("新建公司, empty") << "公司" << "新建公司" << int(Nothing) << "" << int(V::Company) << "" << "new_gongsi";
        QTest::newRow("公司 刷新, empty") << "公司" << "刷新" << int(Nothing) << noCustomers << same << "" << "";
        // The refresh guard asks for customers whichever list is refreshed. One atc1 row is enough
        // here, so the company list shows and atc2_all re-runs although atc2 got no row.
        QTest::newRow("公司 刷新, no companies") << "公司" << "刷新" << int(CustomersOnly) << "" << int(V::Company) << "atc2_all" << "";
        QTest::newRow("新建产品, empty") << "产品" << "新建产品" << int(Nothing) << "" << int(V::Product) << "" << "new_chanpin";
        QTest::newRow("产品 刷新, empty") << "产品" << "刷新" << int(Nothing) << noCustomers << same << "" << "";
        QTest::newRow("产品 刷新, no products") << "产品" << "刷新" << int(CustomersOnly) << "" << int(V::Product) << "vtv4_all" << "";
        QTest::newRow("新建员工, empty") << "员工" << "新建员工" << int(Nothing) << "" << int(V::Employee) << "" << "new_user";
        QTest::newRow("员工 刷新, empty") << "员工" << "刷新" << int(Nothing) << noCustomers << same << "" << "";
        QTest::newRow("员工 刷新") << "员工" << "刷新" << int(Everything) << "" << int(V::Employee) << "utm1_all" << "";

        QTest::newRow("搜索 客户, empty") << "搜索" << "客户信息" << int(Nothing) << "请先创建客户信息" << same << "" << "";
        QTest::newRow("搜索 客户") << "搜索" << "客户信息" << int(CustomersOnly) << "" << int(V::CustomerList) << "atc1_all" << "find_lianxiren";
        // Search guards look at the list being searched, unlike refresh: the customer that lets 公司
        // 刷新 through does not help here, and the message asks for a company.
        QTest::newRow("搜索 公司, no companies") << "搜索" << "公司信息" << int(CustomersOnly) << "请先创建公司信息" << same << "" << "";
        QTest::newRow("搜索 公司") << "搜索" << "公司信息" << int(Everything) << "" << int(V::Company) << "atc2_all" << "find_gongsi";
        QTest::newRow("搜索 活动, none") << "搜索" << "销售活动" << int(CustomersOnly) << "请先创建销售活动" << same << "" << "";
        QTest::newRow("搜索 活动") << "搜索" << "销售活动" << int(Everything) << "" << int(V::Activity) << "vtv1_all" << "find_jihua";
        QTest::newRow("搜索 分析, none") << "搜索" << "销售分析" << int(CustomersOnly) << "请先创建销售分析" << same << "" << "";
        QTest::newRow("搜索 分析") << "搜索" << "销售分析" << int(Everything) << "" << int(V::Analysis) << "vtv2_all" << "find_fenxi";
        QTest::newRow("搜索 产品, none") << "搜索" << "产品信息" << int(CustomersOnly) << "请先创建产品信息" << same << "" << "";
        QTest::newRow("搜索 产品") << "搜索" << "产品信息" << int(Everything) << "" << int(V::Product) << "vtv4_all" << "find_chanpin";
        QTest::newRow("搜索 员工, none") << "搜索" << "员工信息" << int(CustomersOnly) << "请先创建员工档案" << same << "" << "";
        QTest::newRow("搜索 员工") << "搜索" << "员工信息" << int(Everything) << "" << int(V::Employee) << "utm1_all" << "find_worker";

        // The report rows cover the refusals only: each runs without rows for its own report and
        // expects a message, the same view and no window.
        QTest::newRow("报表 客户, empty") << "报表" << "客户清单表" << int(Nothing) << "请先创建客户信息" << same << "" << "";
        QTest::newRow("报表 公司, none") << "报表" << "公司清单表" << int(CustomersOnly) << "请先创建公司信息" << same << "" << "";
        QTest::newRow("报表 活动, none") << "报表" << "销售活动表" << int(CustomersOnly) << "请先创建销售活动" << same << "" << "";
        QTest::newRow("报表 分析, none") << "报表" << "销售分析表" << int(CustomersOnly) << "请先创建销售分析" << same << "" << "";
        QTest::newRow("报表 产品, none") << "报表" << "产品清单表" << int(CustomersOnly) << "请先创建产品信息" << same << "" << "";
        QTest::newRow("报表 员工, none") << "报表" << "员工清单表" << int(CustomersOnly) << "请先创建员工档案" << same << "" << "";

        QTest::newRow("关于") << "帮助" << "关于" << int(Nothing) << "" << same << "" << "a_about";
    }
    void commandTakesItsSteps()
    {
        QFETCH(QString, menu);
        QFETCH(QString, command);
        QFETCH(int, data);
        QFETCH(QString, message);
        QFETCH(int, view);
        QFETCH(QString, rerun);
        QFETCH(QString, dialog);
        AppFixture f;
        QVERIFY(f.isValid());
        fill(f.data(), Data(data));
        // Comes after fill(), whose own re-run would otherwise be the last statement before the
        // command.
        narrowAll(f.data());
        // A view that no command shows, so that a switch is seen.
        f.main()->showView(Ta_main::View::CustomerWorkspace);

        QString opened;
        // -2 is neither a view nor the table's -1 for unchanged, so it cannot pass for a real
        // reading if no window opens.
        int viewWhenOpened = -2;
        if (!message.isEmpty())
            Modal::expectMessage();
        if (!dialog.isEmpty()) {
            // Set up before trigger(), because a modal window holds up the call that shows it. The
            // view is read inside the handler, the one moment that tells whether the switch came
            // before the window.
            Modal::next([&](QWidget *w) {
                opened = w->objectName();
                viewWhenOpened = int(f.main()->visibleView());
                static_cast<QDialog *>(w)->reject();
            });
        }
        // Looked up by menu and text together, since 刷新 stands in four menus.
        QAction *action = f.main()->mainMenu()->command(menu, command);
        QVERIFY(action);
        action->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(opened, dialog);
        const int expectedView = view == -1 ? int(Ta_main::View::CustomerWorkspace) : view;
        QCOMPARE(int(f.main()->visibleView()), expectedView);
        if (!dialog.isEmpty())
            QCOMPARE(viewWhenOpened, expectedView);  // the view shows before the window opens
        for (RecordSet *rs : f.data()->findChildren<RecordSet *>()) {
            // These sets are not among the six that narrowAll() changes, so their statement would
            // say nothing about a re-run.
            if (rs->table().startsWith("vx") || rs == f.data()->ptp1_all || rs == f.data()->vtv3_all
                || rs == f.data()->find_gongsi)
                continue;
            // Both sides must agree for each set. For 搜索 公司, atc2_all must be back on its standard
            // statement and named by the row, while atc1_all must be neither. An empty rerun
            // column matches no name, so every narrowed set must have kept its own statement.
            QVERIFY2((rs->statement() == rs->standardStatement()) == (rs->name() == rerun), qPrintable(rs->name()));
        }
    }

    void onlineHelpStartsTheHelpProgramAndChangesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Starts from a view picked by the test, so that the later comparison would show a switch.
        f.main()->showView(Ta_main::View::Product);
        f.main()->mainMenu()->command("帮助", "在线帮助")->trigger();
        QCOMPARE(f.shell, QStringList{"start:Update/Update"});
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Product);
        QVERIFY(Modal::allAnswered());
    }

    void menusAreDisabledWhileADeletePanelShows()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        fill(f.data(), CustomersOnly);
        f.main()->show();
        // The customer list's own panel, as its 删 除 opens it.
        DeletePanel *panel = f.main()->Frame_liebiao1()->deletePanel();
        panel->setTexts("删除客户", "王五");
        panel->open();
        const QList<QAction *> menus = f.main()->menuBar()->actions();
        // Keeps the loops below from passing on an empty list.
        QCOMPARE(menus.size(), 8);
        for (QAction *m : menus)
            QVERIFY2(!m->isEnabled(), qPrintable(m->text()));
        // The same QAction pointers are checked again afterwards, so closing the panel has to
        // enable the existing menus.
        panel->cancelButton()->click();
        for (QAction *m : menus)
            QVERIFY2(m->isEnabled(), qPrintable(m->text()));
        f.main()->hide();
    }

    void exitAsksAndCancelKeepsTheProgram()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts='1'"));
        // The update went straight to the database, so the record set is reopened to read the new
        // value before the exit command runs.
        f.data()->ptp1_all->reopen();
        f.main()->show();
        Modal::expectMessage(QMessageBox::Cancel);
        f.main()->mainMenu()->command("系统", "退出系统")->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"确认退出吗?"});
        QVERIFY(f.main()->isVisible());
        // The second round uses the same window, which the cancelled exit must have left open. The
        // test process itself goes on after Ok, so leaving the program is seen by the main window
        // no longer being visible.
        Modal::expectMessage(QMessageBox::Ok);
        f.main()->mainMenu()->command("系统", "退出系统")->trigger();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!f.main()->isVisible());
    }
};

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
