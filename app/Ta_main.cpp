/*
 * Builds the main window and moves between its views on demand. A view's frame is made by view()
 * the first time something asks for it, kept in m_made at the index of its View value and added to
 * the stack, so showView need not know whether the frame exists yet. The navigation buttons check
 * for customers, re-run the records of their target and then show it; the customer button has no
 * guard and shows first. Delete panels inside the views report back through setNavigationEnabled,
 * and showEvent queues the first-run check.
 */
#include "app/Ta_main.h"

#include "activities/TFrame_jihua.h"
#include "analyses/TFrame_renwu.h"
#include "app/Forms.h"
#include "app/MainMenu.h"
#include "app/Ta_gour.h"
#include "companies/TFrame_fenzu.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "employees/TFrame_worker.h"
#include "products/TFrame_chanpin.h"
#include "widgets/DeletePanel.h"
#include "widgets/FieldBinding.h"
#include "widgets/Guard.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/Shaping.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Widths in pixels. The open bar's 81 are shared by the collapse strip with 9 and the buttons with
// 72; collapsed, the 13 that remain still hold the expand strip's 9.
constexpr int OpenWidth = 81;
constexpr int CollapsedWidth = 13;
constexpr int StripWidth = 9;
const char *const NoCustomers = "请先创建客户后才能使用此功能";

QToolButton *strip(const char *caption, const char *name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QString::fromUtf8(caption));
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(QString::fromUtf8(caption));
    b->setFixedWidth(StripWidth);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The menu and the navigation bar must exist before the first showView: view() connects delete
// panels to setNavigationEnabled, which uses both.
Ta_main::Ta_main(Forms &forms, QWidget *parent)
    : QMainWindow(parent)
    , m_forms(forms)
    , m_views(new QStackedWidget)
    , m_watts(new QLineEdit(this))
{
    setObjectName(QStringLiteral("a_main"));
    setWindowTitle(QStringLiteral("Tandrel CRM"));
    m_menu = new MainMenu(forms, menuBar());

    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildNavigationBar());
    layout->addWidget(m_views, 1);
    setCentralWidget(central);
    buildStatusBar();

    // Never seen by the user: the field is a way to read the bound watts column as text, which
    // firstRunCheck compares with "0".
    m_watts->hide();
    m_watts->setAccessibleName(QStringLiteral("watts"));
    FieldBinding::bind(m_watts, forms.Data_in->ptp1_all, QStringLiteral("watts"));

    showView(View::CustomerList);
}

QWidget *Ta_main::buildNavigationBar()
{
    m_navigationBar = new QWidget;
    m_navigationBar->setObjectName(QStringLiteral("navigationBar"));
    m_navigationBar->setAccessibleName(QStringLiteral("导航栏"));
    m_navigationBar->setFixedWidth(OpenWidth);
    // Without the automatic fill a plain child widget would not paint the Window colour set below.
    m_navigationBar->setAutoFillBackground(true);
    QPalette p = m_navigationBar->palette();
    p.setColor(QPalette::Window, QColor(0xdd, 0xe8, 0xf4));
    m_navigationBar->setPalette(p);

    m_expandStrip = strip(">", "expandStrip", m_navigationBar);
    m_collapseStrip = strip("<", "collapseStrip", m_navigationBar);
    m_navigationButtons = new QWidget(m_navigationBar);
    auto *buttons = new QVBoxLayout(m_navigationButtons);
    buttons->setContentsMargins(2, 8, 0, 8);
    buttons->setSpacing(6);

    // Holds the address of the button member, so that the loop can build the button and also store
    // it in its public field. The connects further down read those fields and must stay after the
    // loop.
    struct Nav {
        QToolButton **member;
        const char *name;
        const char *caption;
        const char *icon;
    };
    const Nav navs[] = {
        {&BitBtn1, "BitBtn1", "客 户", ":/icons/customer.svg"},
        {&BitBtn3, "BitBtn3", "公 司", ":/icons/company.svg"},
        {&BitBtn4, "BitBtn4", "活 动", ":/icons/activity.svg"},
        {&BitBtn8, "BitBtn8", "分 析", ":/icons/analysis.svg"},
        {&BitBtn5, "BitBtn5", "产 品", ":/icons/product.svg"},
        {&BitBtn6, "BitBtn6", "员 工", ":/icons/employee.svg"},
    };
    for (const Nav &nav : navs) {
        auto *b = new QToolButton(m_navigationButtons);
        b->setObjectName(QString::fromLatin1(nav.name));
        b->setText(QString::fromUtf8(nav.caption));
        b->setAccessibleName(QString::fromUtf8(nav.caption));
        b->setIconSize(QSize(40, 40));
        b->setIcon(Pictures::icon(QString::fromLatin1(nav.icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // 81 - 9 - 4 = 68, which makes the button square. With the layout's left margin of 2 it
        // takes 70 of the 72 pixels beside the strip.
        b->setFixedSize(OpenWidth - StripWidth - 4, 68);
        buttons->addWidget(b);
        *nav.member = b;
    }
    buttons->addStretch();

    TData_in *d = m_forms.Data_in;
    connect(BitBtn1, &QToolButton::clicked, this, [this, d] {
        // The customer list shows first, then its full list is read again.
        showView(View::CustomerList);
        d->atc1_all->rerun();
    });
    // The same order as navigate, with one step more: the frame is made if need be and
    // showDescriptionTab called on it before it becomes visible.
    connect(BitBtn3, &QToolButton::clicked, this, [this, d] {
        if (!guardRecords(this, d->atc1_all, QString::fromUtf8(NoCustomers)))
            return;
        d->atc2_all->rerun();
        Frame_fenzu1()->showDescriptionTab();
        showView(View::Company);
    });
    connect(BitBtn4, &QToolButton::clicked, this, [this, d] { navigate(d->vtv1_all, View::Activity, true); });
    connect(BitBtn8, &QToolButton::clicked, this, [this, d] { navigate(d->vtv2_all, View::Analysis, true); });
    connect(BitBtn5, &QToolButton::clicked, this, [this, d] { navigate(d->vtv4_all, View::Product, true); });
    connect(BitBtn6, &QToolButton::clicked, this, [this, d] { navigate(d->utm1_all, View::Employee, true); });

    auto *row = new QHBoxLayout(m_navigationBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_expandStrip);
    row->addWidget(m_navigationButtons, 1);
    row->addWidget(m_collapseStrip);
    // The bar starts open, so the strip that opens it is hidden; from then on
    // setNavigationCollapsed shows one strip and hides the other.
    m_expandStrip->hide();
    connect(m_collapseStrip, &QToolButton::clicked, this, [this] { setNavigationCollapsed(true); });
    connect(m_expandStrip, &QToolButton::clicked, this, [this] { setNavigationCollapsed(false); });
    return m_navigationBar;
}

void Ta_main::setNavigationCollapsed(bool collapsed)
{
    m_navigationBar->setFixedWidth(collapsed ? CollapsedWidth : OpenWidth);
    m_navigationButtons->setVisible(!collapsed);
    m_collapseStrip->setVisible(!collapsed);
    m_expandStrip->setVisible(collapsed);
}

// The state is read from the expand strip, so there is no separate flag to keep in step.
// isVisibleTo asks relative to the bar and therefore also answers rightly while the window itself
// is hidden.
bool Ta_main::navigationCollapsed() const
{
    return m_expandStrip->isVisibleTo(m_navigationBar);
}

void Ta_main::buildStatusBar()
{
    statusBar()->setFont(Shaping::spared(statusBar()->font()));  // the program's own texts
    const int widths[] = {80, 100, 500, 50};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel;
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        panel->setFixedWidth(widths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Index 1 is the one panel that gets a text here. Object names count from 1, so it is
        // statusPanel2.
        if (i == 1) {
            panel->setText(QStringLiteral("V2.08.0429"));
            panel->setAlignment(Qt::AlignCenter);
        }
        statusBar()->addWidget(panel);
    }
}

template <typename Frame, typename Make>
Frame *Ta_main::view(View which, Make make)
{
    // A reference into m_made, so that the assignment at the end fills the slot. Nothing here
    // resizes the list, which keeps the reference good while make() runs. Until that assignment
    // isMade still answers false for this view.
    QWidget *&made = m_made[int(which)];
    if (!made) {
        // Grids and delete panels are looked up once, here: a panel that the frame created later
        // would not switch the navigation off.
        Frame *frame = make();
        for (RecordGrid *grid : frame->recordGrids())
            grid->setWheelStepping(true);
        // The navigation stays off while a view asks whether to delete.
        for (DeletePanel *panel : frame->template findChildren<DeletePanel *>())
            connect(panel, &DeletePanel::openChanged, this, [this](bool open) { setNavigationEnabled(!open); });
        m_views->addWidget(frame);
        KeyFilter::guardFields(frame);
        made = frame;
    }
    // The cast is unchecked, so a View value must always be asked for with the same Frame type, as
    // the seven methods below do.
    return static_cast<Frame *>(made);
}

TFrame_liebiao *Ta_main::Frame_liebiao1()
{
    return view<TFrame_liebiao>(View::CustomerList, [this] {
        return new TFrame_liebiao(m_forms.Data_in, this, m_forms, m_forms, m_forms);
    });
}
TFrame_lianxiren *Ta_main::Frame_lianxiren1()
{
    return view<TFrame_lianxiren>(View::CustomerWorkspace, [this] {
        return new TFrame_lianxiren(m_forms.Data_in, this, m_forms, m_forms, m_forms, *m_forms.settings);
    });
}
TFrame_fenzu *Ta_main::Frame_fenzu1()
{
    return view<TFrame_fenzu>(View::Company, [this] {
        return new TFrame_fenzu(m_forms.Data_in, m_forms, m_forms, *m_forms.settings);
    });
}
TFrame_jihua *Ta_main::Frame_jihua1()
{
    return view<TFrame_jihua>(View::Activity, [this] { return new TFrame_jihua(m_forms.Data_in, m_forms); });
}
TFrame_renwu *Ta_main::Frame_renwu1()
{
    return view<TFrame_renwu>(View::Analysis, [this] { return new TFrame_renwu(m_forms.Data_in, m_forms); });
}
TFrame_chanpin *Ta_main::Frame_chanpin1()
{
    return view<TFrame_chanpin>(View::Product, [this] { return new TFrame_chanpin(m_forms.Data_in, m_forms); });
}
TFrame_worker *Ta_main::Frame_worker1()
{
    return view<TFrame_worker>(View::Employee, [this] { return new TFrame_worker(m_forms.Data_in, m_forms); });
}

// When guardRecords refuses, nothing has changed yet and the current view stays. The records are
// read before showView, so a frame made here for the first time is built after that read.
void Ta_main::navigate(RecordSet *records, View view, bool guarded)
{
    if (guarded && !guardRecords(this, m_forms.Data_in->atc1_all, QString::fromUtf8(NoCustomers)))
        return;
    records->rerun();
    showView(view);
}

void Ta_main::showView(View view)
{
    // setCurrentWidget needs a widget that is already in the stack; viewWidget sees to it, because
    // view() adds the frames it makes.
    m_views->setCurrentWidget(viewWidget(view));
}

Ta_main::View Ta_main::visibleView() const
{
    // A frame's position in m_made is its View value, so finding the pointer gives the View back.
    // This relies on the stack having a current widget, which the constructor's showView provides.
    return View(m_made.indexOf(m_views->currentWidget()));
}

QWidget *Ta_main::viewWidget(View view)
{
    switch (view) {
    case View::CustomerList:
        return Frame_liebiao1();
    case View::CustomerWorkspace:
        return Frame_lianxiren1();
    case View::Company:
        return Frame_fenzu1();
    case View::Activity:
        return Frame_jihua1();
    case View::Analysis:
        return Frame_renwu1();
    case View::Product:
        return Frame_chanpin1();
    case View::Employee:
        return Frame_worker1();
    }
    // The switch has no default, so a compiler can warn when a new View lacks its case; a value
    // outside the cases gives null.
    return nullptr;
}

void Ta_main::setNavigationEnabled(bool enabled)
{
    // Disabling the bar also disables the buttons and strips inside it. The menus are not its
    // children, so they are switched through their own actions.
    m_navigationBar->setEnabled(enabled);
    for (QMenu *menu : m_menu->menus())
        menu->menuAction()->setEnabled(enabled);
}

void Ta_main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored: the user then keeps the view that was open.
    if (event->spontaneous())
        return;
    showView(View::CustomerList);
    // The guide opens once the window is on screen, before the user can work.
    QTimer::singleShot(0, this, &Ta_main::firstRunCheck);
}

void Ta_main::firstRunCheck()
{
    // Any other text, an empty one included, means no guide.
    if (m_watts->text() != QLatin1String("0"))
        return;
    // The flag is written before the guide opens, because exec() returns only when the guide is
    // closed: a program that ended meanwhile would otherwise show it again at the next start. If
    // the update fails, the guide is not opened.
    if (!Db::exec(m_forms.Data_in->Con_data(), QStringLiteral("update ptp1 set watts=:a"),
                  {{QStringLiteral(":a"), QStringLiteral("1")}}))
        return;
    m_forms.a_gour()->exec();
}

void Ta_main::closeEvent(QCloseEvent *event)
{
    // Whatever closes this window goes through the question; a way out that must not ask has to
    // leave the window open, as the failure exit in main() does.
    if (Msg::question(this, QStringLiteral("退出"), QStringLiteral("确认退出吗?")))
        event->accept();
    else
        event->ignore();
}
