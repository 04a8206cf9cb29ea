/*
 * Drives the customer list through the real main window and checks both what is shown and what is
 * left in the database. Each test builds its own AppFixture, adds rows through the
 * CustomerTestData helpers, clicks buttons or grid rows, and then reads record sets, labels and
 * row counts. Answers to modal dialogs are queued before the click that brings them up, since the
 * click does not return until the dialog is closed. The record set atc1_all is the shared state:
 * its current row decides which customer the buttons, the detail panel and the delete work on.
 * Newer customers sort first, so the order of the inserts decides which one starts out selected.
 */
#include "AppFixture.h"
#include "TestDb.h"
#include "Buttons.h"
#include "CustomerTestData.h"
#include "Modal.h"
#include "TypeText.h"
#include "app/Ta_main.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "widgets/DeletePanel.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

using namespace CustomerTestData;

namespace {

// The main window on screen, past its first-run guide.
void showMain(AppFixture &f)
{
    // The flag has to be stored and its record set reopened before the window is shown, or the
    // window would still see the old value.
    QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts=:a", {{":a", "1"}}));
    f.data()->ptp1_all->reopen();
    f.main()->resize(1000, 700);
    f.main()->show();
    // Mouse events need a window that is laid out and on screen. A failed check here leaves just
    // this helper; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(f.main()));
}

// Customers 甲 and then 乙 of the company 天和; 乙, the newer, comes first.
void addTwoCustomers(TData_in *d)
{
    const QString cid = insertCompany(d, "天和");
    insertCustomer(d, "甲", cid);
    insertCustomer(d, "乙", cid);
}

// Shortcut to the list frame, which holds the buttons, the grid, the navigator and the delete
// panel.
TFrame_liebiao *list(AppFixture &f) { return f.main()->Frame_liebiao1(); }

// The list's navigator moves to the next customer.
void clickNext(AppFixture &f)
{
    list(f)->findChild<RecordNavigator *>("navigator")->button(RecordNavigator::Next)->click();
}
// Asking for the workspace creates it if it does not exist yet. A test that checks isMade() must
// do so before it calls this or panelText().
TFrame_lianxiren *workspace(AppFixture &f) { return f.main()->Frame_lianxiren1(); }

QString panelText(AppFixture &f, const char *name)
{
    auto *label = workspace(f)->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Double-clicks the grid row of the customer named `a1`.
void doubleClickCustomer(AppFixture &f, const QString &a1)
{
    RecordGrid *grid = list(f)->grid();
    RecordSet *customers = f.data()->atc1_all;
    // Record set rows and grid rows share their numbering, so the row found here can be used
    // directly as a model row. The first match wins if two customers have the same name.
    for (int r = 0; r < customers->loadedRows(); ++r) {
        if (customers->value(r, "a1").toString() != a1)
            continue;
        const QModelIndex index = grid->model()->index(r, customers->column("a1"));
        // The position comes from the laid-out grid, so showMain() must have run and the list must
        // be the visible view.
        const QPoint at = grid->visualRect(index).center();
        // A plain click comes first, as with a real mouse, so the row is already selected when the
        // double click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    QFAIL(qPrintable("no customer " + a1));
}

// True when no top-level menu is disabled. A false result therefore proves that at least one is
// disabled, not that all are.
bool menusEnabled(AppFixture &f)
{
    for (QAction *a : f.main()->menuBar()->actions()) {
        if (!a->isEnabled())
            return false;
    }
    return true;
}

// Ids of the rows made by addRelated(): the company, the customer under test, and the other
// customer, whose records must not be touched.
struct Related {
    QString cid, aid, other;
};

// Two customers of one company, each with a memo, an activity and an
// analysis, and one company memo.
Related addRelated(TData_in *d)
{
    Related r;
    r.cid = insertCompany(d, "天和");
    // 李四 goes in before 张三, so 张三 is the newest, stands first in the list and is the selected
    // customer that the delete tests act on.
    r.other = insertCustomer(d, "李四", r.cid, "2");
    r.aid = insertCustomer(d, "张三", r.cid, "4");
    // After the loop and the company memo there are three rows in vtv3 (two with j5 '1', one with
    // '2'), two in vtv1 and two in vtv2. The counts in the tests below rest on these numbers.
    for (const QString &key : {r.aid, r.other}) {
        Db::exec(d->Con_data(), "insert into vtv3 (j1,j4,j5,j7) values (:a,'备忘','1','0')", {{":a", key}});
        Db::exec(d->Con_data(), "insert into vtv1 (e2,e3,e5,e15) values (:a,'2008-11-30 09:05','拜访','正常')",
                 {{":a", key}});
        Db::exec(d->Con_data(), "insert into vtv2 (h1,h2,h4) values (:a,'产品',3)", {{":a", key}});
    }
    Db::exec(d->Con_data(), "insert into vtv3 (j1,j4,j5,j7) values ('0','公司备忘','2',:c)", {{":c", r.cid}});
    d->atc1_all->rerun();
    return r;
}

} // namespace

// The private slots are the test functions. A slot whose name ends in _data fills the table for
// the slot with the same name without that ending, which then runs once per row.
class CustomerListTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, also after a failure, so queued answers and
    // messages do not leak into the next test.
    void cleanup() { Modal::reset(); }

    void looksAsDesigned()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const QStringList captions{"新客户", "删 除", "新活动", "新分析", "新备忘", "刷 新", "搜 索", "报 表", "帮 助"};
        const QStringList hints{"添加新联系人", "删除选中联系人", "创建新销售活动", "创建新销售分析", "为选中联系人添加备忘",
                                "刷新数据", "自定义条件搜索", "输出\\打印报表", "帮助手册及版本信息"};
        // Captions and hints are paired by position, so a new button needs an entry at the same
        // index in both lists.
        for (int i = 0; i < captions.size(); ++i) {
            QToolButton *b = toolButton(list(f), captions[i]);
            QVERIFY2(b, qPrintable(captions[i]));
            QCOMPARE(b->toolTip(), hints[i]);
        }
        auto *nav = list(f)->findChild<RecordNavigator *>("navigator");
        QCOMPARE(nav->button(RecordNavigator::First)->toolTip(), QString("第一条"));
        QCOMPARE(nav->button(RecordNavigator::Last)->toolTip(), QString("最后"));
        QCOMPARE(list(f)->findChild<QLabel *>("hintStrip")->text(), QString("双击选中客户,可查看详细内容"));
        RecordGrid *grid = list(f)->grid();
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid->horizontalHeader()->isHidden());
        RecordSet *c = f.data()->atc1_all;
        QStringList shown;
        // Walks the columns by position on screen and maps each to its logical index, leaving out
        // hidden ones. The result is thus the order the user sees, not the order of the query.
        for (int v = 0; v < c->columns().size(); ++v) {
            const int logical = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(logical))
                shown << c->columns()[logical];
        }
        QCOMPARE(shown, (QStringList{"aid", "a1", "a12", "a2", "a18"}));
    }

    // One row per button that needs a customer; the caption is both the row's name and its data.
    void guardedButtonsRefuseWithoutCustomers_data()
    {
        QTest::addColumn<QString>("caption");
        for (const char *c : {"删 除", "新活动", "新分析", "新备忘", "搜 索", "报 表"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void guardedButtonsRefuseWithoutCustomers()
    {
        QFETCH(QString, caption);
        AppFixture f;
        QVERIFY(f.isValid());
        // Exactly one message may appear. The view must stay the list and the delete panel must
        // stay closed, so the refusal comes before any other effect.
        Modal::expectMessage();
        toolButton(list(f), caption)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户信息"});
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        QVERIFY(!list(f)->deletePanel()->isOpen());
    }

    // The database has no customers here, so these two buttons must work without the message the
    // guarded ones give.
    void unguardedButtons()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        toolButton(list(f), "帮 助")->click();
        QCOMPARE(f.shell, QStringList{"start:Update/Update"});
        Modal::next([](QWidget *dlg) {
            QCOMPARE(dlg->windowTitle(), QString("新建客户"));
            Modal::clickButton(dlg, "取消");
        });
        toolButton(list(f), "新客户")->click();
        QVERIFY(Modal::allAnswered());
    }

    void refreshBringsBackEveryCustomer()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addTwoCustomers(d);
        // Stands in for a search without a match. Refresh has to drop this condition and its
        // binding, not just run the same query again, to get both rows back.
        d->atc1_all->rerun("select * from atc1 where a1=:a order by aid DESC", {{":a", "没有"}});
        QVERIFY(d->atc1_all->isEmpty());
        toolButton(list(f), "刷 新")->click();
        QCOMPARE(d->atc1_all->loadedRows(), 2);
        QCOMPARE(d->atc1_all->text("a1"), QString("乙"));  // newest first
    }

    void aSearchThatFoundNothingGuardsTheListUntilRefresh()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addTwoCustomers(d);
        d->atc1_all->rerun();

        // Answers are used in the order they are queued: first the search dialog is filled in,
        // then the message about the empty result is closed.
        Modal::next([](QWidget *dlg) {
            auto *name = dlg->findChild<QLineEdit *>();
            // The field is picked by its accessible name; the first line edit in the dialog is the
            // fallback if none has that name.
            for (QLineEdit *field : dlg->findChildren<QLineEdit *>()) {
                if (field->accessibleName() == "中文名")
                    name = field;
            }
            QVERIFY(name);
            typeText(name, "无此人");
            Modal::clickButton(dlg, "搜 索");
        });
        Modal::expectMessage();
        toolButton(list(f), "搜 索")->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"没有找到记录"});
        QVERIFY(d->atc1_all->isEmpty());

        // The guard looks at the loaded rows, not at the table: two customers are still stored,
        // yet the buttons refuse because the search left the list empty.
        for (const char *caption : {"新活动", "删 除", "报 表"}) {
            Modal::expectMessage();
            toolButton(list(f), QString::fromUtf8(caption))->click();
            QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户信息"});
        }
        Modal::expectMessage();
        f.main()->BitBtn4->click();  // the navigation guard counts the same list
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户后才能使用此功能"});

        // Refresh loads both customers again, and the final check confirms that no queued answer
        // was left unused.
        toolButton(list(f), "刷 新")->click();
        QCOMPARE(d->atc1_all->loadedRows(), 2);
        QVERIFY(Modal::allAnswered());
    }

    void doubleClickOpensTheCustomer()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        // The selected customer is already 张三, and 李四 has records of the same kinds, so a record
        // set that was not narrowed to one customer would hold two rows or more.
        const Related r = addRelated(d);
        showMain(f);
        doubleClickCustomer(f, "张三");
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
        QCOMPARE(d->vtv1_all->loadedRows(), 1);
        QCOMPARE(d->vtv1_all->text("e2"), r.aid);
        QCOMPARE(d->vtv2_all->loadedRows(), 1);
        QCOMPARE(d->vtv2_all->text("h1"), r.aid);
        QCOMPARE(d->vtv3_all->loadedRows(), 1);
        QCOMPARE(d->vtv3_all->text("j1"), r.aid);
        QCOMPARE(d->find_gongsi->loadedRows(), 1);
        QCOMPARE(d->find_gongsi->text("cid"), r.cid);
        // The grade was stored as the text "4" and is read back as a number; the picture for 4
        // shows and the one for 5 does not.
        QCOMPARE(workspace(f)->grade(), 4);
        // isVisibleTo() asks whether the label would show inside the workspace, whatever the state
        // of the widgets above it.
        QVERIFY(workspace(f)->findChild<QLabel *>("grade4")->isVisibleTo(workspace(f)));
        QVERIFY(!workspace(f)->findChild<QLabel *>("grade5")->isVisibleTo(workspace(f)));
        // The detail panel.
        QCOMPARE(panelText(f, "nameLine"), QString("张三 女士"));
        QCOMPARE(panelText(f, "secondLine"), QString("Eng,主管,销售部"));
        // Country prefix and number are stored apart: '0' and '1390000' give "0-1390000".
        QCOMPARE(panelText(f, "mobile"), QString("0-1390000"));
        // Three stored parts make one line: '010', '5551000' and the extension '88' become
        // "010-5551000 转 88". Fax and second phone are built the same way.
        QCOMPARE(panelText(f, "phone"), QString("010-5551000 转 88"));
        QCOMPARE(panelText(f, "fax"), QString("021-5552000 转 99"));
        QCOMPARE(panelText(f, "email"), QString("x@y.cn"));
        QCOMPARE(panelText(f, "customerNumber"), r.aid);
        QCOMPARE(panelText(f, "companyNumber"), r.cid);
        QCOMPARE(panelText(f, "phone2"), QString("020-4 转 7"));
        QCOMPARE(panelText(f, "mobile2"), QString("1-6"));
        QCOMPARE(panelText(f, "homeAddress"), QString("家,100085"));
        QCOMPARE(panelText(f, "qq"), QString("12345"));
        QCOMPARE(panelText(f, "msn"), QString("msn1"));
        QCOMPARE(panelText(f, "c1"), QString("天和"));
        // The company's own number, joined from the '010' and '5551234' that insertCompany()
        // stores.
        QCOMPARE(panelText(f, "switchboard"), QString("010-5551234"));
    }

    void gradeOutsideOneToFiveKeepsThePicture()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        insertCustomer(d, "甲", cid, "2");
        // A grade that is not a number from 1 to 5. The picture goes 5, 2, 2: had "x" reset it to
        // the starting value, the last check would read 5.
        insertCustomer(d, "乙", cid, "x");
        showMain(f);
        QCOMPARE(workspace(f)->grade(), 5);  // before any customer was opened
        doubleClickCustomer(f, "甲");
        QCOMPARE(workspace(f)->grade(), 2);
        // Opening 甲 switched to the workspace; the list must be back on screen before its grid can
        // take the next double click.
        f.main()->showView(Ta_main::View::CustomerList);
        doubleClickCustomer(f, "乙");
        QCOMPARE(workspace(f)->grade(), 2);
        // The name did change to 乙, so the customer was opened and just the grade was left alone.
        QCOMPARE(panelText(f, "nameLine"), QString("乙 女士"));
    }

    void doubleClickOnEmptyListDoesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        showMain(f);
        RecordGrid *grid = list(f)->grid();
        // With no row to aim at, a fixed point near the top left of the grid is used.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        QVERIFY(Modal::allAnswered());
        // The company lookup was never opened, so the double click stopped before it loaded
        // anything.
        QVERIFY(!f.data()->find_gongsi->isOpen());
    }

    void detailPanelFollowsTheSelection()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addTwoCustomers(d);
        showMain(f);
        // This first read creates the workspace, so the checks after it test that an existing
        // panel is updated.
        QCOMPARE(panelText(f, "nameLine"), QString("乙 女士"));
        clickNext(f);
        QCOMPARE(panelText(f, "nameLine"), QString("甲 女士"));
        // Refresh goes back to the first row, so the panel returns from 甲 to 乙.
        toolButton(list(f), "刷 新")->click();
        QCOMPARE(panelText(f, "nameLine"), QString("乙 女士"));
        // Moves while the list is not on screen leave the panel alone.
        f.main()->showView(Ta_main::View::Company);
        // Moves the record set directly, because the list's navigator is off screen. The panel
        // still shows 乙 until the list is shown again and it catches up with 甲.
        d->atc1_all->next();
        QCOMPARE(panelText(f, "nameLine"), QString("乙 女士"));
        f.main()->showView(Ta_main::View::CustomerList);
        QCOMPARE(panelText(f, "nameLine"), QString("甲 女士"));
    }

    void workspaceMadeLaterShowsTheSelectedCustomer()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addTwoCustomers(d);
        showMain(f);
        // Moving through the list does not make the workspace ...
        clickNext(f);
        // Has to come before panelText(), which would create the workspace itself.
        QVERIFY(!f.main()->isMade(Ta_main::View::CustomerWorkspace));
        // ... which shows the customer selected when it is made at last.
        QCOMPARE(panelText(f, "nameLine"), QString("甲 女士"));
    }

    void handOversShowTheWorkspace_data()
    {
        QTest::addColumn<QString>("caption");
        // The tab travels as int, so the enum need not be registered as a meta type; the test
        // casts currentTab() in the same way.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("新活动") << "新活动" << int(TFrame_lianxiren::Tab::Activities) << "new_sell";
        QTest::newRow("新分析") << "新分析" << int(TFrame_lianxiren::Tab::Analyses) << "new_fenxi";
        QTest::newRow("新备忘") << "新备忘" << int(TFrame_lianxiren::Tab::Memos) << "new_beiwang";
    }
    void handOversShowTheWorkspace()
    {
        QFETCH(QString, caption);
        QFETCH(int, tab);
        QFETCH(QString, dialog);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Related r = addRelated(d);
        QString shown;
        // Notes which dialog came up and rejects it, so the test covers the switch to the
        // workspace and not the saving of a record.
        Modal::next([&](QWidget *dlg) {
            shown = dlg->objectName();
            static_cast<QDialog *>(dlg)->reject();
        });
        toolButton(list(f), caption)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, dialog);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
        QCOMPARE(int(workspace(f)->currentTab()), tab);
        if (caption == "新分析") {
            // All customer memos of every customer, and the customer's company.
            QCOMPARE(d->vtv3_all->loadedRows(), 2);
            // Two of the three memo rows are loaded: the company memo is left out.
            QCOMPARE(d->find_gongsi->text("cid"), r.cid);
        }
    }

    void deleteRemovesTheCustomerAndItsRecords()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Related r = addRelated(d);
        showMain(f);
        // Makes sure that the delete below hits 张三 and not the other customer.
        QCOMPARE(d->atc1_all->text("aid"), r.aid);
        // This button just opens the panel; the delete itself happens on the Delete button of the
        // panel's own navigator.
        toolButton(list(f), "删 除")->click();
        DeletePanel *panel = list(f)->deletePanel();
        QVERIFY(panel->isOpen());
        // While the panel is open, the grid, the other buttons, the navigation and the menus are
        // locked, so the selected customer cannot change under the question. All of it must be
        // released after the delete.
        QVERIFY(!list(f)->grid()->isEnabled());
        QVERIFY(!toolButton(list(f), "新客户")->isEnabled());
        QVERIFY(!f.main()->BitBtn1->isEnabled());
        QVERIFY(!menusEnabled(f));
        QVERIFY(panel->findChild<QLabel *>("question"));

        Modal::expectMessage();
        panel->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"客户及其相关信息已被成功删除！"});
        QVERIFY(!panel->isOpen());
        QVERIFY(list(f)->grid()->isEnabled());
        QVERIFY(f.main()->BitBtn1->isEnabled());
        QVERIFY(menusEnabled(f));

        QCOMPARE(count(d, "select count(*) from atc1 where aid=:a", {{":a", r.aid}}), 0);
        QCOMPARE(count(d, "select count(*) from vtv3 where j1=:a", {{":a", r.aid}}), 0);
        QCOMPARE(count(d, "select count(*) from vtv1 where e2=:a", {{":a", r.aid}}), 0);
        QCOMPARE(count(d, "select count(*) from vtv2 where h1=:a", {{":a", r.aid}}), 0);
        // The other customer, its records, the company and its memo stay.
        QCOMPARE(count(d, "select count(*) from atc1"), 1);
        // Three memos less the one of 张三 leave two: that of 李四 and the company's.
        QCOMPARE(count(d, "select count(*) from vtv3"), 2);
        QCOMPARE(count(d, "select count(*) from vtv3 where j5='2'"), 1);
        QCOMPARE(count(d, "select count(*) from vtv1"), 1);
        QCOMPARE(count(d, "select count(*) from vtv2"), 1);
        QCOMPARE(count(d, "select count(*) from atc2"), 1);
        QCOMPARE(d->atc1_all->loadedRows(), 1);
        // The record set was reloaded, so the selection and the panel have moved on to the
        // customer that remains.
        QCOMPARE(panelText(f, "nameLine"), QString("李四 女士"));
    }

    void deleteWithoutRelatedRecordsAndThenTheLast()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        // No company was inserted and there are no memos, activities or analyses, so each related
        // delete matches no rows; that must not count as a failure.
        insertCustomer(d, "孤单", "0");
        toolButton(list(f), "删 除")->click();
        Modal::expectMessage();
        list(f)->deletePanel()->navigator()->button(RecordNavigator::Delete)->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"客户及其相关信息已被成功删除！"});
        QVERIFY(d->atc1_all->isEmpty());
        Modal::expectMessage();
        // The list is now empty, so the same button gives the guard's message instead of opening
        // the panel.
        toolButton(list(f), "删 除")->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户信息"});
        QVERIFY(Modal::allAnswered());
    }

    void cancelDeletesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addRelated(d);
        showMain(f);
        toolButton(list(f), "删 除")->click();
        QVERIFY(list(f)->deletePanel()->isOpen());
        list(f)->deletePanel()->cancelButton()->click();
        QVERIFY(!list(f)->deletePanel()->isOpen());
        QVERIFY(list(f)->grid()->isEnabled());
        QVERIFY(f.main()->BitBtn1->isEnabled());
        QVERIFY(menusEnabled(f));
        // Both customers and both activities are still there, and no message was shown.
        QCOMPARE(count(d, "select count(*) from atc1"), 2);
        QCOMPARE(count(d, "select count(*) from vtv1"), 2);
        QVERIFY(Modal::allAnswered());
    }

    void failedDeleteRemovesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Related r = addRelated(d);
        // The activities cannot be deleted: the memo delete before it must be undone.
        QVERIFY(TestDb::refuseDeletes(d->Con_data(), "vtv1", "activities are locked"));
        d->atc1_all->rerun();
        showMain(f);
        toolButton(list(f), "删 除")->click();
        // The two messages come in a fixed order, first the database's error text and then the
        // summary, and are checked by index below.
        Modal::expectMessage();  // the database's reason
        Modal::expectMessage();  // nothing was deleted
        list(f)->deletePanel()->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].contains("activities are locked"), qPrintable(messages[0]));
        QCOMPARE(messages[1], QString("删除失败,客户及其相关信息均未删除。"));
        QCOMPARE(count(d, "select count(*) from atc1"), 2);
        // The memo of 张三 is back, which shows that the deletes run as one transaction that is
        // rolled back on error.
        QCOMPARE(count(d, "select count(*) from vtv3 where j1=:a", {{":a", r.aid}}), 1);
        QCOMPARE(count(d, "select count(*) from vtv1"), 2);
        QCOMPARE(count(d, "select count(*) from vtv2"), 2);
        QCOMPARE(d->atc1_all->loadedRows(), 2);
        // The selection has not moved either, so the user can try again on the same customer.
        QCOMPARE(d->atc1_all->text("aid"), r.aid);
        // The panel stays; 取 消 returns to normal.
        QVERIFY(list(f)->deletePanel()->isOpen());
        list(f)->deletePanel()->cancelButton()->click();
        QVERIFY(menusEnabled(f));
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CustomerListTest)
#include "tst_customerlist.moc"
