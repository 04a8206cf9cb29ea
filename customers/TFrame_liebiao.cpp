/*
 * Shows the customers held in atc1_all and runs commands on the current one. The constructor
 * assembles banner, toolbar, navigator bar, grid and delete panel; after that, signals of the
 * record set and the ShowToParent event drive refreshHeader, which copies the current row into the
 * workspace's detail panel. Opening a customer, or adding an activity, analysis or memo, switches
 * to the workspace view. refreshHeader does nothing once the list is hidden, so code that depends
 * on the detail panel refreshes it first, then switches views, then reads the company key from it.
 */
#include "customers/TFrame_liebiao.h"

#include "activities/ActivityWindows.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "analyses/AnalysisWindows.h"
#include "analyses/Tnew_fenxi.h"
#include "core/Shell.h"
#include "customers/CustomerWindows.h"
#include "customers/Navigation.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/Tfind_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "data/Deletes.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Msg.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Shaping.h"
#include "widgets/ViewChrome.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

// The three window holders are kept as references and used by later commands, so they must outlive
// this view.
TFrame_liebiao::TFrame_liebiao(TData_in *data, Navigation *navigation,
                               CustomerWindows &customerWindows, ActivityWindows &activityWindows,
                               AnalysisWindows &analysisWindows, QWidget *parent)
    : ListView(QStringLiteral("客户列表"), data->atc1_all, QStringLiteral("请先创建客户信息"), parent)
    , m_data(data)
    , m_navigation(navigation)
    , m_customers(customerWindows)
    , m_activities(activityWindows)
    , m_analyses(analysisWindows)
{
    setObjectName(QStringLiteral("Frame_liebiao1"));
    RecordSet *customers = data->atc1_all;

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/banner_list.svg")));
    banner->setFixedHeight(48);
    banner->setScaledContents(true);
    // The picture stretches to the window's width and never holds the
    // window wider than the screen.
    banner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    addCommands();
    QWidget *bar = buildBar();
    layOut({banner, toolBar(), bar});

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The titles of a1 and a18 are not displayed: the grid has no title row
    // (hidden before the columns come, so that no title is ever measured).
    grid()->horizontalHeader()->hide();
    showColumns({
        {.column = "aid", .alignment = Qt::AlignCenter, .color = Qt::gray, .fontScale = 1.25, .width = 70},
        {.column = "a1", .title = "姓名(中)", .alignment = left, .bold = true, .width = 120},
        {.column = "a12", .alignment = left, .color = Qt::gray, .width = 60},
        {.column = "a2", .alignment = left, .color = Qt::gray, .width = 160},
        {.column = "a18", .title = "公司名", .alignment = left, .bold = true},
    });
    grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Several customers can be chosen at once (连接掌上设备... takes them all).
    grid()->setChoosingSeveral(true);
    // The first four columns have given widths adding up to 410; a18 has none and, being last,
    // takes whatever the grid has left. A column added after a18 would become the stretching one
    // instead.
    grid()->horizontalHeader()->setStretchLastSection(true);
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrame_liebiao::openCustomer);

    setUpDelete(QStringLiteral("删除客户"),
                QStringLiteral("如要删除此客户,和其相关的数据(如备忘、销售活动\n等),也将同时清除。您确定要继续?"),
                {toolBar(), bar, grid()}, QStringLiteral("客户及其相关信息已被成功删除！"));
    // The panel gets the true or false of deleteCustomer as the result of the deletion.
    deletePanel()->setDeleteAction([this] { return deleteCustomer(); });
    connect(deletePanel(), &DeletePanel::deleted, this, [this] { grid()->setFocus(); });

    // The detail panel follows the current customer after any move, re-run,
    // insert, edit or delete while the list is on screen.
    connect(customers, &RecordSet::currentRowChanged, this, &TFrame_liebiao::refreshHeader);
    connect(customers, &RecordSet::reopened, this, &TFrame_liebiao::refreshHeader);
    connect(customers, &QAbstractItemModel::dataChanged, this, &TFrame_liebiao::refreshHeader);
    connect(customers, &QAbstractItemModel::rowsRemoved, this, &TFrame_liebiao::refreshHeader);
}

void TFrame_liebiao::addCommands()
{
    // The slot is a template parameter because plain lambdas and the results of guarded have
    // different types. Captions and hints are narrow strings holding Chinese text, hence fromUtf8.
    auto add = [this](const char *caption, const char *hint, auto slot) {
        connect(ViewChrome::addCommand(toolBar(), QString::fromUtf8(caption), QString::fromUtf8(hint)),
                &QAction::triggered, this, slot);
    };
    // Commands that need a selected customer go through guarded. Creating, refreshing, reporting
    // and help are connected directly, as none of them reads the current row.
    add("新客户", "添加新联系人", [this] { m_customers.new_lianxiren()->exec(); });
    add("删 除", "删除选中联系人", guarded([this] { askDelete(); }));
    toolBar()->addSeparator();
    add("新活动", "创建新销售活动", guarded([this] { newActivity(); }));
    add("新分析", "创建新销售分析", guarded([this] { newAnalysis(); }));
    add("新备忘", "为选中联系人添加备忘", guarded([this] { newMemo(); }));
    toolBar()->addSeparator();
    // Without arguments the set goes back to its full list, so this also ends a search.
    add("刷 新", "刷新数据", [this] { m_data->atc1_all->rerun(); });
    add("搜 索", "自定义条件搜索", guarded([this] { m_customers.find_lianxiren()->exec(); }));
    add("报 表", "输出\\打印报表", [this] { ListReports::run(m_data, ListReports::Kind::Customers, this); });
    toolBar()->addSeparator();
    add("帮 助", "帮助手册及版本信息", [] { Shell::startHelp(); });
}

QWidget *TFrame_liebiao::buildBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("listBar"));
    bar->setFont(Shaping::spared(bar->font()));  // the list's own captions
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 3, 4, 3);
    auto *title = new QLabel(QStringLiteral("客户列表"), bar);
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title->setMargin(3);
    layout->addWidget(title);
    layout->addWidget(makeNavigator(bar));
    auto *hint = new QLabel(QStringLiteral("双击选中客户,可查看详细内容"), bar);
    hint->setObjectName(QStringLiteral("hintStrip"));
    // A label doesn't paint its own background by default; without this the yellow Window colour
    // set below would not show.
    hint->setAutoFillBackground(true);
    hint->setMargin(3);
    QPalette p = hint->palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc8));
    hint->setPalette(p);
    layout->addWidget(hint, 1);
    return bar;
}

// QWidget has no separate handler for ShowToParent, so it is caught here. This catches up on row
// changes that refreshHeader ignored while another page was in front.
bool TFrame_liebiao::event(QEvent *event)
{
    // ShowToParent: the main window made the list its visible page.
    if (event->type() == QEvent::ShowToParent)
        refreshHeader();
    return ListView::event(event);
}

// Reached from four record set signals as well as from the commands, so it may run several times
// for one change; each run just copies the current row again. isHidden() is used rather than
// !isVisible() because it looks at this page's own state, even when the main window is not on
// screen.
void TFrame_liebiao::refreshHeader()
{
    // The stacked views hide every page but the visible one. A workspace not
    // made yet shows the current customer when it is made.
    if (isHidden() || !m_navigation || !m_navigation->isMade(Navigation::View::CustomerWorkspace))
        return;
    m_navigation->Frame_lianxiren1()->showCustomer(m_data->atc1_all);
}

// Fills the workspace for the double-clicked customer: details first, then memos, activities,
// analyses and company through their record sets, and the grade picture last.
void TFrame_liebiao::openCustomer()
{
    TData_in *d = m_data;
    RecordSet *customers = d->atc1_all;
    if (customers->isEmpty() || customers->currentRow() < 0)
        return;
    // Has to come before showView: afterwards the list is hidden and the call would return without
    // copying anything.
    refreshHeader();
    TFrame_lianxiren *workspace = m_navigation->Frame_lianxiren1();
    // Both values are read before the view changes and the sets are run again, so everything below
    // works for the same customer.
    const QString aid = customers->text(QStringLiteral("aid"));
    const QString grade = customers->text(QStringLiteral("a11"));
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    // The three queries differ in the column that holds the customer: e2, h1 and j1. For aid 12
    // the first one loads the vtv1 rows with e2=12, highest eid first. The third also demands j5 =
    // "1".
    d->vtv1_all->rerun(QStringLiteral("select * from vtv1 where e2=:a order by eid desc"), {{QStringLiteral(":a"), aid}});
    d->vtv2_all->rerun(QStringLiteral("select * from vtv2 where h1=:a order by hid desc"), {{QStringLiteral(":a"), aid}});
    d->vtv3_all->rerun(QStringLiteral("select * from vtv3 where j5=:b and j1=:a order by jid desc"),
                       {{QStringLiteral(":a"), aid}, {QStringLiteral(":b"), QStringLiteral("1")}});
    // Uses the company key in the detail panel, not the row in the list, so the panel must already
    // show this customer.
    reloadCompany();
    // showCustomer leaves the grade picture alone, so it is set separately. An a11 outside "1" to
    // "5" keeps the picture of the customer opened before.
    workspace->setGrade(grade);
}

// find_gongsi: the company whose cid is the detail panel's company key.
void TFrame_liebiao::reloadCompany()
{
    const QString key = m_navigation->Frame_lianxiren1()->companyKey();
    bool number = false;
    // Blanks around the key are tolerated: " 42 " gives 42. An empty key or "abc" fails to
    // convert, and the query then runs with -1. It still runs in that case, so the company of the
    // previous customer does not stay loaded.
    const qlonglong cid = key.trimmed().toLongLong(&number);
    m_data->find_gongsi->rerun(QStringLiteral("select * from atc2 where cid=:a"),
                                        {{QStringLiteral(":a"), number ? cid : qlonglong(-1)}});
}

void TFrame_liebiao::newActivity()
{
    RecordSet *c = m_data->atc1_all;
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    m_navigation->Frame_lianxiren1()->showTab(TFrame_lianxiren::Tab::Activities);
    // The customer must be handed over before exec(), which blocks until the window closes. This
    // relies on both calls of new_sell() giving the same window.
    m_activities.new_sell()->setCustomer(c->text(QStringLiteral("aid")), c->text(QStringLiteral("a1")),
                                  c->text(QStringLiteral("a2")), c->text(QStringLiteral("a12")));
    m_activities.new_sell()->exec();
}

void TFrame_liebiao::newAnalysis()
{
    TData_in *d = m_data;
    RecordSet *c = d->atc1_all;
    // Brings the detail panel up to date while the list is still visible; reloadCompany below
    // takes its key from there.
    refreshHeader();
    const QString aid = c->text(QStringLiteral("aid"));
    const QString a1 = c->text(QStringLiteral("a1"));
    const QString a2 = c->text(QStringLiteral("a2"));
    const QString a12 = c->text(QStringLiteral("a12"));
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    m_navigation->Frame_lianxiren1()->showTab(TFrame_lianxiren::Tab::Analyses);
    d->vtv3_all->rerun(QStringLiteral("select * from vtv3 where j5 like '1' order by jid desc"));
    reloadCompany();
    m_analyses.new_fenxi()->setCustomer(aid, a1, a2, a12);
    m_analyses.new_fenxi()->exec();
}

void TFrame_liebiao::newMemo()
{
    RecordSet *c = m_data->atc1_all;
    const QString aid = c->text(QStringLiteral("aid"));
    const QString a1 = c->text(QStringLiteral("a1"));
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    m_navigation->Frame_lianxiren1()->showTab(TFrame_lianxiren::Tab::Memos);
    m_activities.new_beiwang()->prepareCustomerMemo(aid, a1);
    m_activities.new_beiwang()->exec();
}

void TFrame_liebiao::askDelete()
{
    // The key is fixed when the question is asked. deleteCustomer uses this copy, so a change of
    // the current row in the meantime can't redirect the deletion to another customer.
    m_keyToDelete = m_data->atc1_all->text(QStringLiteral("aid"));
    deletePanel()->open();
}

// The customer goes with its memos, activities and analyses, or nothing goes.
bool TFrame_liebiao::deleteCustomer()
{
    const Deletes::Outcome outcome = Deletes::customer(m_data, m_keyToDelete);
    if (outcome == Deletes::Outcome::RolledBack)
        Msg::warning(this, QStringLiteral("删除失败,客户及其相关信息均未删除。"));
    // Any outcome other than Deleted counts as not done; of those, only RolledBack gets a message
    // here.
    return outcome == Deletes::Outcome::Deleted;
}
