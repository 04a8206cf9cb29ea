/*
 * Shows help pages in a fixed-size browser window whose navigations pass through two methods.
 * goToAddress() serves the links, Back, Forward, Refresh, the start page and Enter: it reads the
 * address field, marks the history and loads the page. onNavigationStarting() runs when the page
 * reports a top-level navigation, followed links included, and brings the history, address list,
 * loading panel and move actions up to date. The address field is working state even while its bar
 * is hidden, because goTo() passes the destination through it.
 */
#include "helpwindow.h"

#include "helpaboutdialog.h"
#include "helpicons.h"
#include "helppage.h"
#include "widgets/ValueLabel.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineProfile>
#include <QWebEngineView>

HelpWindow::HelpWindow(const HelpSiteSettings &site, QWidget *parent)
    : QMainWindow(parent)
    , m_site(site)
{
    setWindowTitle(QStringLiteral("在线帮助"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    // The page area comes first because createMenus() connects to m_view, and the menus come
    // before the navigation bar, which reuses m_stopAction and m_refreshAction.
    createPageArea();
    createStatusBar();
    createMenus();
    createNavigationBar();
    createAddressBar();
    createLinkBar();
    createShortcuts();
    updateMoveAvailability();

    // The size must be set before centring, which works out the position from size().
    setFixedSize(WindowWidth, WindowHeight);
    centreOnScreen();

    // Loading comes last, since it needs the address field, and the navigation report needs the
    // loading panel and the move actions.
    goHome();
}

HelpWindow::~HelpWindow()
{
    // The page has to go before the profile that it was opened with.
    delete m_view;
    m_view = nullptr;
    // The page was created without a parent and setPage() does not take ownership, so it is
    // deleted by hand. The profile is a child of the window and is destroyed later by the base
    // class.
    delete m_page;
    m_page = nullptr;
}

// The first target uses siteRootAddress(), so a local folder gets its index page instead of a bare
// slash; the others join a fixed path to the site address.
QList<HelpWindow::LinkTarget> HelpWindow::linkTargets(const HelpSiteSettings &site)
{
    return {
        {QStringLiteral("官方网站"), site.siteRootAddress()},
        {QStringLiteral("快速升级"), site.addressFor(QStringLiteral("/fast/index.html"))},
        {QStringLiteral("技术支持"), site.addressFor(QStringLiteral("/news/support.html"))},
        {QStringLiteral("联系我们"), site.addressFor(QStringLiteral("/lianxi/index.html"))},
    };
}

void HelpWindow::createPageArea()
{
    // Without a storage name the profile keeps nothing on disk between runs.
    m_profile = new QWebEngineProfile(this);
    m_page = new HelpPage(m_profile);
    // Connected before anything is loaded, so that the start page is recorded too.
    connect(m_page, &HelpPage::navigationStarting, this, &HelpWindow::onNavigationStarting);

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("pageArea"));
    m_view->setAccessibleName(QStringLiteral("帮助页面"));
    m_view->setPage(m_page);
    setCentralWidget(m_view);
}

void HelpWindow::createStatusBar()
{
    // Both panels are read as what they show, then as what that is.
    auto *connection = new ValueLabel(QStringLiteral("连接至") + m_site.siteName(), this);
    connection->setObjectName(QStringLiteral("connectionPanel"));
    connection->setMeaning(QStringLiteral("连接"));
    connection->setFixedWidth(ConnectionPanelWidth);
    m_connectionPanel = connection;

    auto *loading = new ValueLabel(this);
    loading->setObjectName(QStringLiteral("loadingPanel"));
    loading->setMeaning(QStringLiteral("正在打开的地址"));
    loading->setFixedWidth(LoadingPanelWidth);
    m_loadingPanel = loading;

    // The window has a fixed size, so a grip would have nothing to resize.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_connectionPanel);
    statusBar()->addWidget(m_loadingPanel);
}

void HelpWindow::createMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("文件"));
    QAction *quitAction = fileMenu->addAction(QStringLiteral("退出"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    connect(quitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *viewMenu = menuBar()->addMenu(QStringLiteral("查看"));
    QAction *toolBarsAction = viewMenu->addAction(QStringLiteral("工具栏"));
    toolBarsAction->setObjectName(QStringLiteral("toolBarsAction"));
    // Starts unchecked to match the three tool bars, which are created hidden.
    toolBarsAction->setCheckable(true);
    connect(toolBarsAction, &QAction::toggled, this, &HelpWindow::setToolBarsVisible);

    QAction *statusBarAction = viewMenu->addAction(QStringLiteral("状态栏"));
    statusBarAction->setObjectName(QStringLiteral("statusBarAction"));
    statusBarAction->setCheckable(true);
    // Checked before toggled is connected, so setting the initial state does not call
    // setVisible().
    statusBarAction->setChecked(true);
    connect(statusBarAction, &QAction::toggled, statusBar(), &QWidget::setVisible);

    // Owned by the window because the view menu and the navigation bar share it. Its icon turns
    // red when a load starts and grey when it finishes, whether or not the load succeeded.
    m_stopAction = new QAction(HelpIcons::stopIdle(), QStringLiteral("停止"), this);
    m_stopAction->setObjectName(QStringLiteral("stopAction"));
    connect(m_stopAction, &QAction::triggered, m_view, &QWebEngineView::stop);
    connect(m_view, &QWebEngineView::loadStarted, this,
            [this] { m_stopAction->setIcon(HelpIcons::stopLoading()); });
    connect(m_view, &QWebEngineView::loadFinished, this,
            [this] { m_stopAction->setIcon(HelpIcons::stopIdle()); });

    m_refreshAction = new QAction(HelpIcons::refresh(), QStringLiteral("刷新"), this);
    m_refreshAction->setObjectName(QStringLiteral("refreshAction"));
    // Refresh opens whatever the address field holds, so text typed there but not yet entered is
    // loaded in place of the shown page.
    connect(m_refreshAction, &QAction::triggered, this, &HelpWindow::goToAddress);

    viewMenu->addAction(m_stopAction);
    viewMenu->addAction(m_refreshAction);

    QMenu *goMenu = menuBar()->addMenu(QStringLiteral("Go"));
    m_backAction = goMenu->addAction(HelpIcons::back(), QStringLiteral("Back"));
    m_backAction->setObjectName(QStringLiteral("backAction"));
    connect(m_backAction, &QAction::triggered, this, &HelpWindow::goBack);
    m_forwardAction = goMenu->addAction(HelpIcons::forward(), QStringLiteral("Forward"));
    m_forwardAction->setObjectName(QStringLiteral("forwardAction"));
    connect(m_forwardAction, &QAction::triggered, this, &HelpWindow::goForward);

    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("帮助"));
    QAction *aboutAction = helpMenu->addAction(QStringLiteral("关于..."));
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
    connect(aboutAction, &QAction::triggered, this, &HelpWindow::showAbout);

    menuBar()->setVisible(false);
}

void HelpWindow::createNavigationBar()
{
    m_navigationBar = addToolBar(QStringLiteral("导航栏"));
    m_navigationBar->setObjectName(QStringLiteral("navigationBar"));
    m_navigationBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_navigationBar->addAction(m_stopAction);
    m_navigationBar->addAction(m_refreshAction);
    m_navigationBar->setVisible(false);
}

void HelpWindow::createAddressBar()
{
    m_addressBar = addToolBar(QStringLiteral("地址栏"));
    m_addressBar->setObjectName(QStringLiteral("addressBar"));

    auto *caption = new QLabel(QStringLiteral("地址"), m_addressBar);
    m_addressBox = new QComboBox(m_addressBar);
    m_addressBox->setObjectName(QStringLiteral("addressBox"));
    m_addressBox->setAccessibleName(QStringLiteral("地址"));
    m_addressBox->setEditable(true);
    // The list is the program's own record of opened addresses; typing must
    // not add to it.
    m_addressBox->setInsertPolicy(QComboBox::NoInsert);
    m_addressBox->setMinimumWidth(400);
    caption->setBuddy(m_addressBox);
    // Enter is taken before the combo box sees it, which would otherwise also
    // report the typed text as a picked entry and open the page twice.
    m_addressBox->lineEdit()->installEventFilter(this);
    // textActivated is emitted for a user's choice and not for setEditText(), so filling the field
    // from code does not start a second load.
    connect(m_addressBox, &QComboBox::textActivated, this, &HelpWindow::goTo);

    m_addressBar->addWidget(caption);
    m_addressBar->addWidget(m_addressBox);
    m_addressBar->setVisible(false);
}

void HelpWindow::createLinkBar()
{
    m_linkBar = addToolBar(QStringLiteral("链接栏"));
    m_linkBar->setObjectName(QStringLiteral("linkBar"));
    m_linkBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_linkBar->addWidget(new QLabel(QStringLiteral("进入:"), m_linkBar));
    for (const LinkTarget &target : linkTargets(m_site)) {
        QAction *action = m_linkBar->addAction(target.caption);
        // Copied because target refers to an element of a temporary list that is gone after the
        // loop, while the lambda runs on later clicks.
        const QString address = target.address;
        connect(action, &QAction::triggered, this, [this, address] { goTo(address); });
    }
    m_linkBar->setVisible(false);
}

// These lead to the same methods as the Back and Forward actions. Those methods test the history
// themselves, so a key press at either end does nothing.
void HelpWindow::createShortcuts()
{
    // A shortcut matches only its exact modifiers, so Alt must be the only one.
    auto *backShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(backShortcut, &QShortcut::activated, this, &HelpWindow::goBack);
    auto *forwardShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forwardShortcut, &QShortcut::activated, this, &HelpWindow::goForward);
}

void HelpWindow::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // For an available area of 1920 by 1040 starting at (0, 0), the 800 by 600 window lands at
    // (560, 220).
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void HelpWindow::goToAddress()
{
    const QUrl url = QUrl::fromUserInput(m_addressBox->currentText().trimmed());
    // Rejected text returns before the mark is set, so the next followed link is not taken for an
    // address opened by the program.
    if (!url.isValid() || url.isEmpty())
        return;
    m_history.markProgramNavigation();
    // The browser reports no navigation that stays within the shown document
    // (a jump to an anchor), so such a navigation is recorded here; otherwise
    // the program-initiated flag would stay set for the next followed link.
    const bool sameDocument = url.hasFragment()
        && url.adjusted(QUrl::RemoveFragment) == m_view->url().adjusted(QUrl::RemoveFragment);
    // With a page shown, its address plus "#top" matches once the fragments are removed and is
    // recorded here. If load() reported it as well, recordNavigation() would find the same entry
    // again and change nothing.
    if (sameDocument)
        onNavigationStarting(url);
    m_view->load(url);
}

// With A, B and C in the history and C shown, this opens B. recordNavigation() then finds B at
// index 1 and just moves the index, so C stays available to Forward. B also goes to the top of the
// address list, since this counts as a program navigation.
void HelpWindow::goBack()
{
    if (m_history.canGoBack())
        goTo(m_history.backAddress());
}

void HelpWindow::goForward()
{
    if (m_history.canGoForward())
        goTo(m_history.forwardAddress());
}

void HelpWindow::goHome()
{
    goTo(m_site.startPageAddress());
}

void HelpWindow::goTo(const QString &address)
{
    m_addressBox->setEditText(address);
    goToAddress();
}

// Returning true marks the home event as handled; other events must reach the base class, or the
// window would lose its normal behaviour.
bool HelpWindow::event(QEvent *event)
{
    if (event->type() == GoHomeEventType) {
        goHome();
        return true;
    }
    return QMainWindow::event(event);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_addressBox->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goToAddress();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu *HelpWindow::createPopupMenu()
{
    // QMainWindow shows no menu of its own when it gets null here.
    return nullptr;
}

void HelpWindow::onNavigationStarting(const QUrl &url)
{
    const QString address = url.toString();
    // The history changes first, because the address list and the move actions are refreshed from
    // it.
    m_history.recordNavigation(address);
    showAddressList();
    // Rebuilding the list disturbs the edit text, so the address is written afterwards. The
    // address of a followed link need not be in the list at all.
    m_addressBox->setEditText(address);
    m_loadingPanel->setText(address);
    // The panel has a fixed width, so the tooltip carries the address in full when it does not
    // fit.
    m_loadingPanel->setToolTip(address);
    updateMoveAvailability();
}

void HelpWindow::showAddressList()
{
    // Keeps the box from announcing index and text changes while it is emptied and refilled.
    const QSignalBlocker blocker(m_addressBox);
    m_addressBox->clear();
    m_addressBox->addItems(m_history.addressList());
}

void HelpWindow::updateMoveAvailability()
{
    m_backAction->setEnabled(m_history.canGoBack());
    m_forwardAction->setEnabled(m_history.canGoForward());
}

void HelpWindow::setToolBarsVisible(bool visible)
{
    m_navigationBar->setVisible(visible);
    m_addressBar->setVisible(visible);
    m_linkBar->setVisible(visible);
}

void HelpWindow::showAbout()
{
    HelpAboutDialog about(QUrl(m_site.siteRootAddress()), this);
    // exec() returns once the box is closed, so the dialog can live on the stack.
    about.exec();
}
