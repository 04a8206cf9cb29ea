// The customer workspace: one customer's details, memos, activities,
// analyses, company, supplementary data and credit inquiry.
#include "AppFixture.h"
#include "TestDb.h"
#include "Buttons.h"
#include "CustomerTestData.h"
#include "Modal.h"
#include "activities/ActivityKindFilter.h"
#include "analyses/Tover_fenxi.h"
#include "app/Ta_main.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace CustomerTestData;

namespace {

TFrame_lianxiren *workspace(AppFixture &f) { return f.main()->Frame_lianxiren1(); }

// Brings up the real main window, which the mouse clicks need. The ptp1 row is changed by SQL,
// behind the record set's back, so ptp1_all is reopened before the window shows.
void showMain(AppFixture &f)
{
    QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts=:a", {{":a", "1"}}));
    f.data()->ptp1_all->reopen();
    f.main()->resize(1100, 760);
    f.main()->show();
    // Grid rows have usable positions only after the window has been laid out, so clicks must wait
    // until it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f.main()));
}

// Clicks, then double-clicks grid row `row` of `grid`.
void doubleClickRow(RecordGrid *grid, int row)
{
    // A hidden column has an empty rectangle, and a click at its centre would miss the row. If
    // column 0 is hidden, the click goes to column 1. The grid must show at least one column.
    int shown = 0;
    while (grid->isColumnHidden(shown))
        ++shown;
    // visualRect() is given in viewport coordinates, which is why the clicks go to the viewport
    // and not to the grid.
    const QPoint at = grid->visualRect(grid->model()->index(row, shown)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Opens the customer named `a1` from the customer list, as a user does.
void openCustomer(AppFixture &f, const QString &a1)
{
    f.main()->showView(Ta_main::View::CustomerList);
    RecordSet *customers = f.data()->atc1_all;
    // loadedRows() counts the rows read so far, so the list is read to its end before the search.
    customers->loadAll();
    for (int r = 0; r < customers->loadedRows(); ++r) {
        if (customers->value(r, "a1").toString() == a1) {
            // The record number serves as the grid row, which holds as long as the grid shows the
            // records in the record set's order. With equal names the first one is opened.
            doubleClickRow(f.main()->Frame_liebiao1()->grid(), r);
            QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
            return;
        }
    }
    QFAIL(qPrintable("no customer " + a1));
}

QString shown(AppFixture &f, const char *name)
{
    auto *label = workspace(f)->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

void triggerTool(AppFixture &f, const QString &caption)
{
    for (QAction *a : workspace(f)->findChild<QToolBar *>("toolBar")->actions()) {
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    }
    // Reached when no action has exactly this caption, blanks included; it ends this helper, not
    // the calling test.
    QFAIL(qPrintable("no tool " + caption));
}

// True when all entries of the menu bar and both buttons are enabled. A false result proves that
// at least one of them is disabled, not that all are.
bool navigationEnabled(AppFixture &f)
{
    for (QAction *a : f.main()->menuBar()->actions()) {
        if (!a->isEnabled())
            return false;
    }
    return f.main()->BitBtn1->isEnabled() && f.main()->BitBtn3->isEnabled();
}

// Writes straight to the table, past vtv3_all, so memos are added before the customer is opened
// and the list read. j1 is the customer's key, j2 the date and j4 the text.
void addMemo(TData_in *d, const QString &aid, const QString &text, const QString &date = "2008-11-30")
{
    Db::exec(d->Con_data(), "insert into vtv3 (j1,j2,j4,j5,j7) values (:a,:d,:t,'1','0')",
             {{":a", aid}, {":t", text}, {":d", date}});
}

// The time in e4 is cut from the end of `e3`: "2008-11-01 09:00" gives "09:00", so `e3` has to end
// in a five-character time.
void addActivity(TData_in *d, const QString &aid, const QString &e3, const QString &kind, const QString &status)
{
    Db::exec(d->Con_data(), "insert into vtv1 (e2,e3,e4,e5,e7,e11,e13,e15) values (:a,:b,:c,:d,'目标','张三','先生',:s)",
             {{":a", aid}, {":b", e3}, {":c", e3.right(5)}, {":d", kind}, {":s", status}});
}

// Quantity 3 at a unit price of 100 makes the total of 300; the three figures belong together.
void addAnalysis(TData_in *d, const QString &aid, const QString &product)
{
    Db::exec(d->Con_data(), "insert into vtv2 (h1,h2,h4,h5,h6,h9,h12) values (:a,:p,3,100,300,'初期沟通','张三')",
             {{":a", aid}, {":p", product}});
}

// Returns the column in the record set's own order, so comparing the list checks the sorting as
// well as the contents.
QStringList columnOf(RecordSet *records, const QString &column)
{
    records->loadAll();
    QStringList values;
    for (int r = 0; r < records->loadedRows(); ++r)
        values << records->value(r, column).toString();
    return values;
}

} // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    // Compares captions, hints, columns and buttons with fixed lists without showing the window; a
    // change to the workspace's layout has to be repeated here.
    void looksAsDesigned()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TFrame_lianxiren *w = workspace(f);
        auto *tabs = w->findChild<QTabWidget *>();
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{"备忘", "活动", "分析", "所属", "补充信息", "信用"}));
        // No tab has been chosen yet, so this is the one the workspace starts with.
        QCOMPARE(w->currentTab(), TFrame_lianxiren::Tab::Company);

        QStringList tools, hints;
        for (QAction *a : w->findChild<QToolBar *>("toolBar")->actions()) {
            // Separators are actions too and would put empty entries into both lists.
            if (!a->isSeparator()) {
                tools << a->text();
                hints << a->toolTip();
            }
        }
        QCOMPARE(tools, (QStringList{"回列表", "新活动", "新分析", "新备忘", "修 改", "帮 助"}));
        QCOMPARE(hints, (QStringList{"返回客户清单表", "创建销售活动", "创建销售分析", "添加备忘", "修改当前联系人信息", "帮助"}));

        const struct {
            RecordGrid *grid;
            QStringList columns, titles;
        } grids[] = {
            {w->memoGrid(), {"j4", "j2"}, {"内容", "日期"}},
            {w->activityGrid(), {"eid", "e15", "e5", "e3", "e7", "e8", "e6"},
             {"编号", "状态", "活动类型", "日期时间", "目标", "持续时间", "优先级"}},
            {w->analysisGrid(), {"hid", "h9", "h2", "h4", "h5", "h6", "h7", "h8"},
             {"编号", "销售进程", "销售的产品", "数量", "单价", "总计", "预计签单日", "概率"}},
        };
        for (const auto &g : grids) {
            QStringList columns, titles;
            RecordSet *rs = g.grid->recordSet();
            for (int v = 0; v < rs->columns().size(); ++v) {
                // `v` counts positions on screen and logicalIndex() turns them into model columns.
                // The comparison therefore follows the order the user sees, not that of the query.
                const int logical = g.grid->horizontalHeader()->logicalIndex(v);
                if (g.grid->isColumnHidden(logical))
                    continue;
                // Relies on the grid's model numbering its columns as the record set does.
                columns << rs->columns()[logical];
                titles << g.grid->horizontalHeader()->model()->headerData(logical, Qt::Horizontal).toString();
            }
            QCOMPARE(columns, g.columns);
            QCOMPARE(titles, g.titles);
            QVERIFY(!g.grid->horizontalHeader()->isHidden());
            QCOMPARE(g.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(g.grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(g.grid->wheelStepping());
        }
        QCOMPARE(w->kindFilter()->currentText(), QString("全部"));
        // 全部 and three kinds of activity.
        QCOMPARE(w->kindFilter()->count(), 4);
        using Tab = TFrame_lianxiren::Tab;
        const std::pair<Tab, const char *> buttons[] = {
            {Tab::Memos, "新备忘"},    {Tab::Memos, "删除"},     {Tab::Activities, "新活动"}, {Tab::Activities, "结束"},
            {Tab::Analyses, "新分析"}, {Tab::Analyses, "跟进"}, {Tab::Credit, "查 询"},
        };
        // tabButton's result is tested as a pointer, so a caption missing from its tab fails with
        // that caption in the report.
        for (const auto &[tab, caption] : buttons)
            QVERIFY2(tabButton(w, tab, QString::fromUtf8(caption)), caption);
    }

    void openingACustomerShowsItsRecords_data()
    {
        QTest::addColumn<bool>("records");
        QTest::addColumn<QString>("companyKey");  // "cid": the customer's company exists
        QTest::newRow("memos, activities, analyses and company") << true << "cid";
        QTest::newRow("nothing but the company") << false << "cid";
        QTest::newRow("company key matching no company") << true << "999";
        QTest::newRow("no company") << false << "0";
    }
    // 李四 gets a memo, an activity and an analysis in every row of the test. If a list were not
    // limited to the opened customer, his records would show up in it.
    void openingACustomerShowsItsRecords()
    {
        QFETCH(bool, records);
        QFETCH(QString, companyKey);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        // Has no where clause because there is just the one company.
        Db::exec(d->Con_data(), "update atc2 set c3='天和', c4='北京路1号', c5='100085', c12='5552', c15='010', c16='8', "
                                "c13='老客户'");
        // The word "cid" in the data row stands for the real key, which is known only after the
        // insert; 999 and 0 are used as they are.
        const QString key = companyKey == "cid" ? cid : companyKey;
        const QString other = insertCustomer(d, "李四", cid);
        const QString aid = insertCustomer(d, "张三", key);
        addMemo(d, other, "别人的备忘");
        addActivity(d, other, "2008-11-01 09:00", "沟通", "正常");
        addAnalysis(d, other, "别人的产品");
        if (records) {
            addMemo(d, aid, "旧备忘", "2008-11-01");
            addMemo(d, aid, "新备忘", "2008-11-02");
            addActivity(d, aid, "2008-11-03 10:00", "拜访", "正常");
            addAnalysis(d, aid, "打印机");
        }
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        // The later memo comes first although the older one was inserted first.
        QCOMPARE(columnOf(d->vtv3_all, "j4"), records ? (QStringList{"新备忘", "旧备忘"}) : QStringList{});
        QCOMPARE(columnOf(d->vtv1_all, "e3"), records ? QStringList{"2008-11-03 10:00"} : QStringList{});
        QCOMPARE(columnOf(d->vtv2_all, "h2"), records ? QStringList{"打印机"} : QStringList{});
        QCOMPARE(w->memoGrid()->model()->rowCount(), records ? 2 : 0);
        QCOMPARE(w->activityGrid()->model()->rowCount(), records ? 1 : 0);
        QCOMPARE(w->analysisGrid()->model()->rowCount(), records ? 1 : 0);

        w->showTab(TFrame_lianxiren::Tab::Company);
        // The number is the key stored with the customer, so it is shown even when no company
        // matches: with 999 it reads 999 while the company's fields stay blank.
        QCOMPARE(shown(f, "companyNumber"), key);
        const bool found = companyKey == "cid";
        QCOMPARE(shown(f, "c1"), found ? QString("天和") : QString());
        QCOMPARE(shown(f, "c3"), found ? QString("天和") : QString());
        QCOMPARE(shown(f, "switchboard"), found ? QString("010-5551234") : QString());
        // Area code, number and extension are joined into one text. When no company is found the
        // whole text has to be blank, with no stray dash or 转 left over.
        QCOMPARE(shown(f, "companyFax"), found ? QString("010-5552 转 8") : QString());
        QCOMPARE(shown(f, "address"), found ? QString("北京路1号,100085") : QString());
        QCOMPARE(w->findChild<QPlainTextEdit *>("c13")->toPlainText(), found ? QString("老客户") : QString());
        // This text belongs to the customer and not to the company, so it is there in all four
        // rows.
        QCOMPARE(w->findChild<QPlainTextEdit *>("description")->toPlainText(), QString("描述"));
    }

    void kindFilterListsEveryCustomersActivitiesOfThatKind()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        const QString a = insertCustomer(d, "甲", cid);
        const QString b = insertCustomer(d, "乙", cid);
        addActivity(d, a, "2008-11-01 09:00", "沟通", "正常");
        addActivity(d, b, "2008-11-03 09:00", "沟通", "已结束");
        addActivity(d, a, "2008-11-02 09:00", "拜访", "正常");
        addActivity(d, b, "2008-11-04 09:00", "计划", "正常");
        showMain(f);
        openCustomer(f, "甲");
        // Opening 甲 lists his own two activities out of the four.
        QCOMPARE(columnOf(d->vtv1_all, "e2").size(), 2);
        ActivityKindFilter *filter = workspace(f)->kindFilter();
        filter->setCurrentText("沟通");
        // Choosing a kind lifts the limit to the shown customer: the first entry belongs to 乙, and
        // being closed does not exclude it.
        QCOMPARE(columnOf(d->vtv1_all, "e3"), (QStringList{"2008-11-03 09:00", "2008-11-01 09:00"}));
        filter->setCurrentText("计划");
        QCOMPARE(columnOf(d->vtv1_all, "e2"), QStringList{b});
        filter->setCurrentText("计");  // typed text that is no kind: nothing changes
        QCOMPARE(columnOf(d->vtv1_all, "e2"), QStringList{b});
        filter->setCurrentText("全部");
        // 全部 means all kinds of all customers; it does not return to the two activities of 甲.
        QCOMPARE(columnOf(d->vtv1_all, "e3"),
                 (QStringList{"2008-11-04 09:00", "2008-11-03 09:00", "2008-11-02 09:00", "2008-11-01 09:00"}));
    }

    // Crosses open and closed with the two ways of asking, the 结束 button and a double-click on the
    // row.
    void closingOffersOnlyOpenActivities_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("open, 结束") << "正常" << false;
        QTest::newRow("open, double-click") << "正常" << true;
        QTest::newRow("closed, 结束") << "已结束" << false;
        QTest::newRow("closed, double-click") << "已结束" << true;
    }
    void closingOffersOnlyOpenActivities()
    {
        QFETCH(QString, status);
        QFETCH(bool, byDoubleClick);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString aid = insertCustomer(d, "张三", "0");
        addActivity(d, aid, "2008-11-01 09:00", "拜访", status);
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        w->showTab(TFrame_lianxiren::Tab::Activities);
        const bool open = status == "正常";
        QString sentence;
        // Callback and expected message are set up for an open activity only. For a closed one
        // nothing is waiting, so a dialog that came up anyway would count as unexpected.
        if (open) {
            Modal::next([&](QWidget *dlg) {
                QCOMPARE(dlg->objectName(), QString("over_sell"));
                sentence = dlg->findChild<QLabel *>("sentence")->text();
                Modal::clickButton(dlg, "结束");
            });
            Modal::expectMessage();
        }
        if (byDoubleClick)
            doubleClickRow(w->activityGrid(), 0);
        else
            tabButton(w, TFrame_lianxiren::Tab::Activities, "结束")->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeUnexpected(), QStringList{});
        // Put together from e11, e13 and e3 of the activity: the name 张三, the title 先生 and the
        // start time.
        if (open)
            QCOMPARE(sentence, QString("与张三先生于2008-11-01 09:00进行的销售活动."));
        // Holds in all four rows: an open activity has been closed by now, and a closed one has
        // stayed closed.
        QCOMPARE(row(d, "vtv1", "e2=:a", {{":a", aid}}).value("e15"), QString("已结束"));
    }

    // The customer has neither activities nor analyses, so both buttons act without a current
    // record. No callback is registered because no dialog may open.
    void closingAndFollowingUpOnEmptyListsDoNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        insertCustomer(f.data(), "张三", "0");
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        tabButton(w, TFrame_lianxiren::Tab::Activities, "结束")->click();
        tabButton(w, TFrame_lianxiren::Tab::Analyses, "跟进")->click();
        QVERIFY(Modal::allAnswered());
    }

    void followUpShowsTheCurrentAnalysis_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("跟进") << false;
        QTest::newRow("double-click") << true;
    }
    void followUpShowsTheCurrentAnalysis()
    {
        QFETCH(bool, byDoubleClick);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString aid = insertCustomer(d, "张三", "0");
        addAnalysis(d, aid, "打印机");
        // Added last, 扫描仪 takes row 0 and moves 打印机 to row 1. The tests pick row 1, so a form that
        // always showed the first analysis would fail.
        addAnalysis(d, aid, "扫描仪");
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        w->showTab(TFrame_lianxiren::Tab::Analyses);
        QString dialog;
        Modal::next([&](QWidget *dlg) {
            dialog = dlg->objectName();
            // Leaves the dialog without saving; the test is about which record it shows.
            static_cast<QDialog *>(dlg)->reject();
        });
        if (byDoubleClick) {
            doubleClickRow(w->analysisGrid(), 1);
        } else {
            // The button works on the record set's current row, while the double-click sets that
            // row through the grid.
            d->vtv2_all->setCurrentRow(1);
            tabButton(w, TFrame_lianxiren::Tab::Analyses, "跟进")->click();
        }
        QVERIFY(Modal::allAnswered());
        QCOMPARE(dialog, QString("over_fenxi"));
        // Read after the dialog has closed, which works because the form object and its texts
        // outlive the showing.
        QCOMPARE(f.forms().over_fenxi()->shownText("h2"), QString("打印机"));
    }

    void newRecordsForTheShownCustomer_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("tab");
        // The tabs are stored as int, a type that test data columns take without further
        // registration.
        const int company = int(TFrame_lianxiren::Tab::Company);
        QTest::newRow("toolbar 新活动") << "新活动" << true << "new_sell" << int(TFrame_lianxiren::Tab::Activities);
        QTest::newRow("toolbar 新分析") << "新分析" << true << "new_fenxi" << int(TFrame_lianxiren::Tab::Analyses);
        QTest::newRow("toolbar 新备忘") << "新备忘" << true << "new_beiwang" << int(TFrame_lianxiren::Tab::Memos);
        // The strip buttons keep the tab in front (here: the company tab).
        QTest::newRow("strip 新活动") << "新活动" << false << "new_sell" << company;
        QTest::newRow("strip 新分析") << "新分析" << false << "new_fenxi" << company;
        QTest::newRow("strip 新备忘") << "新备忘" << false << "new_beiwang" << company;
    }
    void newRecordsForTheShownCustomer()
    {
        QFETCH(QString, caption);
        QFETCH(bool, toolbar);
        QFETCH(QString, dialog);
        QFETCH(int, tab);
        AppFixture f;
        QVERIFY(f.isValid());
        insertCustomer(f.data(), "张三", "0");
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        // A known starting point: toolbar actions must move away from the company tab, strip
        // buttons must leave it in front.
        w->showTab(TFrame_lianxiren::Tab::Company);
        QString shownDialog, shownName;
        Modal::next([&](QWidget *dlg) {
            shownDialog = dlg->objectName();
            // The dialogs name this label differently, so both names are tried; with neither
            // present the name stays empty and the check below fails.
            auto *name = dlg->findChild<QLabel *>("customerName");
            if (!name)
                name = dlg->findChild<QLabel *>("customer");
            shownName = name ? name->text() : QString();
            static_cast<QDialog *>(dlg)->reject();
        });
        const TFrame_lianxiren::Tab stripTab = caption == "新活动"   ? TFrame_lianxiren::Tab::Activities
                                               : caption == "新分析" ? TFrame_lianxiren::Tab::Analyses
                                                                     : TFrame_lianxiren::Tab::Memos;
        if (toolbar)
            triggerTool(f, caption);
        else
            tabButton(w, stripTab, caption)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shownDialog, dialog);
        // Tested with contains() because the label may show more than the bare name.
        QVERIFY2(shownName.contains("张三"), qPrintable(shownName));
        QCOMPARE(int(w->currentTab()), tab);
    }

    void backToTheListHelpAndCredit()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        insertCustomer(f.data(), "张三", "0");
        showMain(f);
        openCustomer(f, "张三");
        triggerTool(f, "回列表");
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        openCustomer(f, "张三");
        // Without a name findChild() returns the first push button it finds, so the panel's way
        // back to the list has to stay the first one in it.
        workspace(f)->findChild<QGroupBox *>("detailPanel")->findChild<QPushButton *>()->click();
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        triggerTool(f, "帮 助");
        tabButton(workspace(f), TFrame_lianxiren::Tab::Credit, "查 询")->click();
        // f.shell collects the requests to start or open something outside the program in the
        // order they were made: help first, then the credit inquiry page.
        QCOMPARE(f.shell, (QStringList{"start:Update/Update", "open:" + f.forms().settings->creditInquiryPage()}));
        // The customer's name must not become part of the address that is opened.
        QVERIFY(!f.shell.last().contains("张三"));
    }

    // Takes the panel through cancelling, deleting one of two memos, deleting the last one, and
    // opening on an empty list. While it is open the rest of the window is locked, so the memo to
    // be deleted cannot change underneath it.
    void memoDeletePanel()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString aid = insertCustomer(d, "张三", "0");
        const QString other = insertCustomer(d, "李四", "0");
        addMemo(d, aid, "旧", "2008-11-01");
        addMemo(d, aid, "新", "2008-11-02");
        addMemo(d, other, "别人的");
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        w->showTab(TFrame_lianxiren::Tab::Memos);
        DeletePanel *panel = w->memoDeletePanel();
        QToolButton *minus = panel->navigator()->button(RecordNavigator::Delete);

        tabButton(w, TFrame_lianxiren::Tab::Memos, "删除")->click();
        QVERIFY(panel->isOpen());
        QVERIFY(!w->findChild<QToolBar *>("toolBar")->isEnabled());
        QVERIFY(!w->findChild<QGroupBox *>("detailPanel")->isEnabled());
        // A disabled widget disables its children too. The panel must therefore lie outside the
        // tab widget and the detail panel, or its own buttons would be dead.
        QVERIFY(!w->findChild<QTabWidget *>()->isEnabled());
        QVERIFY(!navigationEnabled(f));
        // The navigation bar does not react.
        QTest::mouseClick(f.main()->BitBtn1, Qt::LeftButton);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);

        QVERIFY(Modal::clickButton(panel, "取消"));
        QVERIFY(!panel->isOpen());
        QVERIFY(navigationEnabled(f));
        QVERIFY(w->findChild<QTabWidget *>()->isEnabled());
        // Two memos of 张三 and one of 李四: cancelling has deleted nothing.
        QCOMPARE(count(d, "select count(*) from vtv3"), 3);

        // The minus button deletes the selected memo at once, silently.
        tabButton(w, TFrame_lianxiren::Tab::Memos, "删除")->click();
        QVERIFY(minus->isEnabled());
        minus->click();
        QVERIFY(!panel->isOpen());
        QVERIFY(navigationEnabled(f));
        // The newest memo is listed first and is the current one, so 新 goes and 旧 remains.
        QCOMPARE(columnOf(d->vtv3_all, "j4"), QStringList{"旧"});
        QCOMPARE(count(d, "select count(*) from vtv3 where j4='新'"), 0);

        // The last one: the grid is empty and the minus button unavailable.
        tabButton(w, TFrame_lianxiren::Tab::Memos, "删除")->click();
        minus->click();
        QCOMPARE(w->memoGrid()->model()->rowCount(), 0);
        // The memo left in the table belongs to 李四; emptying this customer's list must not touch
        // it.
        QCOMPARE(count(d, "select count(*) from vtv3"), 1);
        tabButton(w, TFrame_lianxiren::Tab::Memos, "删除")->click();
        QVERIFY(panel->isOpen());
        // There is no record to delete, but the panel still opens and has to be left with its
        // cancel button.
        QVERIFY(!minus->isEnabled());
        panel->cancelButton()->click();
        QVERIFY(navigationEnabled(f));
        QVERIFY(Modal::allAnswered());
    }

    void failedMemoDeleteKeepsThePanel()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString aid = insertCustomer(d, "张三", "0");
        addMemo(d, aid, "留下");
        // Makes the database itself turn down deletes on vtv3 with this text, so the real error
        // path is tested from the button to the message.
        QVERIFY(TestDb::refuseDeletes(d->Con_data(), "vtv3", "memos are locked"));
        showMain(f);
        openCustomer(f, "张三");
        TFrame_lianxiren *w = workspace(f);
        tabButton(w, TFrame_lianxiren::Tab::Memos, "删除")->click();
        Modal::expectMessage();
        w->memoDeletePanel()->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QVERIFY(Modal::takeMessages().value(0).contains("memos are locked"));
        // A successful delete closes the panel; after a failure it stays open, and the memo is
        // still in the list.
        QVERIFY(w->memoDeletePanel()->isOpen());
        QCOMPARE(columnOf(d->vtv3_all, "j4"), QStringList{"留下"});
        w->memoDeletePanel()->cancelButton()->click();
        // The window remains locked after the failure until the panel is cancelled; this checks
        // that the lock is lifted then.
        QVERIFY(navigationEnabled(f));
    }

    void gradePicturesAreStarRowsOfOneSize()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TFrame_lianxiren *w = workspace(f);
        QSize size;
        for (int n = 1; n <= 5; ++n) {
            auto *picture = w->findChild<QLabel *>(QStringLiteral("grade%1").arg(n));
            QVERIFY(picture);
            // Divides by the picture's pixel ratio, so the size compares the same on a
            // high-density screen.
            const QSize s = picture->pixmap().deviceIndependentSize().toSize();
            // Comparing each picture with the one before it makes all five equal; the first has
            // nothing to be compared with.
            if (n > 1)
                QCOMPARE(s, size);
            size = s;
            // The window is never shown here, so isVisible() would be false for all five;
            // isVisibleTo() tells which one would appear with the workspace. With no customer
            // opened that is the fifth.
            QCOMPARE(picture->isVisibleTo(w), n == 5);
        }
    }
};

QTEST_MAIN(WorkspaceTest)
#include "tst_workspace.moc"
