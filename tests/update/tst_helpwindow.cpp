/*
 * Drives real help windows with a live web engine and checks their history, address box, panels,
 * bars and actions, and also the about box. init() lays out a new site of tiny linked pages on
 * disk, and openOnTestSite() hands out a window once the start page shows, so the tests begin with
 * one history entry. Loading is asynchronous, so they wait for a page title, an address or a load
 * signal before they read the state. Where nothing may happen, they count navigationStarting
 * signals over a pause. Two tests open the bundled manual instead of the small site.
 */
#include "helpaboutdialog.h"
#include "helpicons.h"
#include "helppage.h"
#include "helpsitesettings.h"
#include "helpwindow.h"
#include "webenginetestmain.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace {

// In milliseconds, and only an upper limit: the waits end as soon as their condition holds, so a
// large value costs time only on failure.
constexpr int LoadTimeout = 60000;

// A small site of linked pages in a temporary folder:
// start -> A -> B -> C, A -> D, plus the four link-bar pages.
class TestSite
{
public:
    // The titles all differ, because the tests recognise a page by its title alone. Links are
    // relative to their own page, so "../a.html" leads from quillet/ up to the top folder.
    TestSite()
    {
        page("quillet/index.html", "Start", {{"toA", "../a.html"}});
        page("a.html", "A", {{"toB", "b.html"}, {"toD", "d.html"}});
        page("b.html", "B", {{"toC", "c.html"}});
        page("c.html", "C", {});
        page("d.html", "D", {});
        page("index.html", "Root", {});
        page("fast/index.html", "Fast", {});
        page("news/support.html", "Support", {});
        page("lianxi/index.html", "Contact", {});
    }

    HelpSiteSettings settings() const
    {
        // The name shows up again in the connection panel, which reads "连接至测试站".
        return HelpSiteSettings(QUrl::fromLocalFile(m_folder.path()).toString(),
                                QStringLiteral("测试站"));
    }

    // Takes a path without a leading slash, such as "b.html". Expected addresses are built by
    // HelpSiteSettings itself, because the tests compare them with the window's addresses as text.
    QString address(const QString &path) const { return settings().addressFor("/" + path); }

private:
    void page(const QString &path, const QString &title,
              const QList<std::pair<QString, QString>> &links)
    {
        QString body;
        // The id also serves as the link text, as %1 stands twice. Giving both values in one arg()
        // call replaces them in one pass, so a percent sign in a target is not taken for a
        // placeholder.
        for (const auto &[id, target] : links)
            body += QStringLiteral("<p><a id=\"%1\" href=\"%2\">%1</a></p>").arg(id, target);
        const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                            "<title>%1</title></head><body>%2</body></html>")
                                 .arg(title, body);
        const QString filePath = m_folder.filePath(path);
        // Opening a file does not create its folder, so "news/support.html" needs news/ to be made
        // first.
        QDir().mkpath(QFileInfo(filePath).path());
        QFile file(filePath);
        // A page that cannot be written is not reported here; the test that needs it runs into its
        // timeout instead.
        if (file.open(QIODevice::WriteOnly))
            file.write(html.toUtf8());
    }

    // The folder is deleted together with this object, so a site has to outlive the windows that
    // load from it.
    QTemporaryDir m_folder;
};

// Collects the texts in menu order without separators. Actions with an empty text are kept, so a
// caller that does not want them has to remove them.
QStringList menuTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Stands in for the system browser: QDesktopServices passes it the addresses that would be opened.
// The slot is called by name, so it has to stay a slot called open that takes a QUrl.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// QIcon has no comparison, so icons are compared as pictures drawn at one common size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage();
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private:
    // Held by the test object because the windows are local to the tests: they are gone before
    // init() replaces the site and its folder is deleted.
    std::unique_ptr<TestSite> m_site;

    // Returns right after show(), before any page has loaded. Tests that need the window exposed
    // or a page shown wait for that themselves.
    std::unique_ptr<HelpWindow> openWindow(const HelpSiteSettings &settings)
    {
        auto window = std::make_unique<HelpWindow>(settings);
        window->show();
        return window;
    }

    // Opens the window on the test site and waits for its start page.
    std::unique_ptr<HelpWindow> openOnTestSite()
    {
        auto window = openWindow(m_site->settings());
        // A start page that does not show in time gives a null pointer, so callers check the
        // window before they use it.
        if (!waitForTitle(*window, QStringLiteral("Start")))
            return nullptr;
        return window;
    }

    static bool waitForTitle(HelpWindow &window, const QString &title)
    {
        // Events are handled during the wait, so loading goes on. It returns at once if the title
        // already shows, so waiting for the title of the current page proves nothing about a new
        // load.
        return QTest::qWaitFor([&] { return window.view()->title() == title; }, LoadTimeout);
    }

    static void clickLink(HelpWindow &window, const QString &id)
    {
        // The script runs later in the browser engine, so nothing has moved when this returns and
        // callers have to wait for the next title. The click belongs to the page, so the window
        // sees a followed link and not a navigation of its own. The id goes into the script as it
        // is and must not contain a quote.
        window.view()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click();").arg(id));
    }

    // Finds the action by its object name, at any depth in the window. An unknown name gives a
    // null pointer.
    static QAction *action(HelpWindow &window, const char *name)
    {
        return window.findChild<QAction *>(QLatin1String(name));
    }

    static QToolBar *toolBar(HelpWindow &window, const char *name)
    {
        return window.findChild<QToolBar *>(QLatin1String(name));
    }

    // Follows start -> A -> B.
    static bool walkToB(HelpWindow &window)
    {
        // The second link exists only on A, so A has to be there before it is clicked. Afterwards
        // the history holds start, A and B, with the index at 2.
        clickLink(window, QStringLiteral("toA"));
        if (!waitForTitle(window, QStringLiteral("A")))
            return false;
        clickLink(window, QStringLiteral("toB"));
        return waitForTitle(window, QStringLiteral("B"));
    }

private slots:
    void init()
    {
        // Qt Test calls this before each test function and each of its data rows, so no test sees
        // the pages of another.
        m_site = std::make_unique<TestSite>();
    }

    void fixedCentredWindowWithBrowserAndStatusPanels()
    {
        auto window = openWindow(m_site->settings());

        QCOMPARE(window->windowTitle(), QStringLiteral("在线帮助"));
        // Equal minimum and maximum sizes are what make the window fixed.
        QCOMPARE(window->minimumSize(), QSize(800, 600));
        QCOMPARE(window->maximumSize(), QSize(800, 600));

        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // This flag switches off the default title bar buttons, so only those asked for by their
        // own flags appear.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        const QPoint screenCentre = window->screen()->availableGeometry().center();
        // manhattanLength() adds the horizontal and vertical distances: 10 across and 30 down make
        // 40 and pass, 30 and 30 make 60 and fail. The slack leaves room for the window frame,
        // which geometry() leaves out.
        QVERIFY((window->geometry().center() - screenCentre).manhattanLength() < 60);

        QCOMPARE(window->centralWidget(), window->view());
        QVERIFY(window->statusBar()->isVisible());
        QCOMPARE(window->connectionPanel()->text(), QStringLiteral("连接至测试站"));
        QCOMPARE(window->connectionPanel()->width(), 140);
        QCOMPARE(window->loadingPanel()->width(), 200);
        QVERIFY(window->connectionPanel()->x() < window->loadingPanel()->x());
    }

    void hiddenControlsArePresentButHidden()
    {
        auto window = openWindow(m_site->settings());
        // Children of a hidden window count as not visible too, so the checks below mean something
        // only once the window itself is shown.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QMenuBar *menuBar = window->menuBar();
        QVERIFY(!menuBar->isVisible());
        QCOMPARE(menuTexts(menuBar->actions()), (QStringList{"文件", "查看", "Go", "帮助"}));
        const QList<QAction *> menus = menuBar->actions();
        QCOMPARE(menuTexts(menus.at(0)->menu()->actions()), QStringList{"退出"});
        QCOMPARE(menuTexts(menus.at(1)->menu()->actions()),
                 (QStringList{"工具栏", "状态栏", "停止", "刷新"}));
        QCOMPARE(menuTexts(menus.at(2)->menu()->actions()), (QStringList{"Back", "Forward"}));
        QCOMPARE(menuTexts(menus.at(3)->menu()->actions()), QStringList{"关于..."});

        QToolBar *navigationBar = toolBar(*window, "navigationBar");
        QVERIFY(navigationBar);
        QVERIFY(!navigationBar->isVisible());
        QCOMPARE(menuTexts(navigationBar->actions()), (QStringList{"停止", "刷新"}));

        QToolBar *addressBar = toolBar(*window, "addressBar");
        QVERIFY(addressBar);
        QVERIFY(!addressBar->isVisible());
        QVERIFY(window->addressBox()->isEditable());
        QCOMPARE(window->addressBox()->accessibleName(), QStringLiteral("地址"));

        QToolBar *linkBar = toolBar(*window, "linkBar");
        QVERIFY(linkBar);
        QVERIFY(!linkBar->isVisible());
        QStringList labels;
        // The search covers all labels in the bar, so a second one would fail the comparison as
        // well.
        for (const QLabel *label : linkBar->findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels, QStringList{"进入:"});
        QStringList captions = menuTexts(linkBar->actions());
        captions.removeAll(QString()); // the label's own action
        QCOMPARE(captions, (QStringList{"官方网站", "快速升级", "技术支持", "联系我们"}));

        // No context menu of the main window may show the bars again.
        QCOMPARE(window->createPopupMenu(), nullptr);
    }

    void viewMenuTogglesBars()
    {
        auto window = openWindow(m_site->settings());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // One action switches all three bars. They start hidden, so a single trigger shows them,
        // while the status bar starts visible and is hidden by its own action.
        action(*window, "toolBarsAction")->trigger();
        QVERIFY(toolBar(*window, "navigationBar")->isVisible());
        QVERIFY(toolBar(*window, "addressBar")->isVisible());
        QVERIFY(toolBar(*window, "linkBar")->isVisible());

        action(*window, "statusBarAction")->trigger();
        QVERIFY(!window->statusBar()->isVisible());
    }

    void startShowsTheStartPageOnly()
    {
        auto window = openOnTestSite();
        QVERIFY(window);

        const QString start = m_site->address("quillet/index.html");
        // Two lists are kept apart: entries() is the path through the pages, addressList() holds
        // the addresses the program itself opened, newest first. The start page is the program's
        // own, so it stands in both.
        QCOMPARE(window->history().entries(), QStringList{start});
        QCOMPARE(window->history().currentIndex(), 0);
        QCOMPARE(window->history().addressList(), QStringList{start});
        QCOMPARE(window->addressBox()->currentText(), start);
        QCOMPARE(window->loadingPanel()->text(), start);
        // Both status panels read as what they show.
        QAccessibleInterface *loading = QAccessible::queryAccessibleInterface(window->loadingPanel());
        QCOMPARE(loading->text(QAccessible::Name), start);
        QCOMPARE(loading->text(QAccessible::Description), QStringLiteral("正在打开的地址"));
        QAccessibleInterface *connection = QAccessible::queryAccessibleInterface(window->connectionPanel());
        QCOMPARE(connection->text(QAccessible::Name), window->connectionPanel()->text());
        QVERIFY(!action(*window, "backAction")->isEnabled());
        QVERIFY(!action(*window, "forwardAction")->isEnabled());
    }

    void newLinkAfterGoingBackDropsThePagesAhead()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QVERIFY(walkToB(*window));
        clickLink(*window, QStringLiteral("toC"));
        QVERIFY(waitForTitle(*window, QStringLiteral("C")));
        QVERIFY(action(*window, "backAction")->isEnabled());
        QVERIFY(!action(*window, "forwardAction")->isEnabled());
        // Pages reached through links are not the program's own addresses.
        QCOMPARE(window->history().addressList().size(), 1);

        window->goBack();
        QVERIFY(waitForTitle(*window, QStringLiteral("B")));
        QVERIFY(action(*window, "forwardAction")->isEnabled());
        window->goBack();
        QVERIFY(waitForTitle(*window, QStringLiteral("A")));
        // Going back moves only the index: start, A, B and C all stay, and the index goes from 3
        // to 1.
        QCOMPARE(window->history().entries().size(), 4);
        QCOMPARE(window->history().currentIndex(), 1);
        QCOMPARE(window->addressBox()->currentText(), m_site->address("a.html"));
        // A was first reached through a link, but going back to it is a move of the program, so
        // its address now leads the list.
        QCOMPARE(window->history().addressList().first(), m_site->address("a.html"));

        clickLink(*window, QStringLiteral("toD"));
        QVERIFY(waitForTitle(*window, QStringLiteral("D")));
        // The index was 1, so B and C behind it are dropped before D is added: start, A, D, with
        // the index on 2.
        QCOMPARE(window->history().entries(),
                 (QStringList{m_site->address("quillet/index.html"), m_site->address("a.html"),
                              m_site->address("d.html")}));
        QCOMPARE(window->history().currentIndex(), 2);
        QVERIFY(!action(*window, "forwardAction")->isEnabled());
        QCOMPARE(window->loadingPanel()->text(), m_site->address("d.html"));
    }

    void backAndForwardMenuEntries()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QVERIFY(walkToB(*window));

        action(*window, "backAction")->trigger();
        QVERIFY(waitForTitle(*window, QStringLiteral("A")));
        action(*window, "forwardAction")->trigger();
        QVERIFY(waitForTitle(*window, QStringLiteral("B")));
        // Back and forward take the index from 2 to 1 and back to 2 without adding an entry.
        QCOMPARE(window->history().entries().size(), 3);
        QCOMPARE(window->history().currentIndex(), 2);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedIndex"); // starting on A of start, A, B

        QTest::newRow("Alt+Left goes back") << int(Qt::Key_Left) << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+Right goes forward") << int(Qt::Key_Right) << int(Qt::AltModifier) << 2;
        QTest::newRow("Shift+Alt+Left does nothing")
            << int(Qt::Key_Left) << int(Qt::AltModifier | Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl+Alt+Right does nothing")
            << int(Qt::Key_Right) << int(Qt::AltModifier | Qt::ControlModifier) << 1;
        QTest::newRow("Left alone does nothing") << int(Qt::Key_Left) << int(Qt::NoModifier) << 1;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedIndex);

        auto window = openOnTestSite();
        QVERIFY(window);
        // Keyboard focus belongs to the active window, so the key has to wait until this one is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(walkToB(*window));
        // A lies in the middle of the history, so both directions are open and a key that does
        // nothing cannot be explained by a missing page.
        window->goBack();
        QVERIFY(waitForTitle(*window, QStringLiteral("A")));

        // The signal is looked up by this text at run time, not by the compiler, so the text has
        // to follow any change of its name or parameter.
        QSignalSpy navigations(window->view()->page(), SIGNAL(navigationStarting(QUrl)));
        window->view()->setFocus();
        // The web view passes its focus to an inner widget, where a real key press would arrive;
        // the view itself is used only if it has no such widget.
        QWidget *target = window->view()->focusProxy() ? window->view()->focusProxy()
                                                      : window->view();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        if (expectedIndex == 1) {
            // The view hands the key to the browser engine, which may give it
            // back to the window later; nothing marks that it will not, and a
            // move sent after it would replace the one it started: only a
            // pause shows that nothing happens.
            QTest::qWait(1000);
            QCOMPARE(navigations.count(), 0);
        }
        // The index picks the title: 0 is Start, 1 is A, 2 is B. For 1 the title already shows and
        // the wait ends at once, which is why the pause above is needed.
        const QString expectedTitle = QStringList{"Start", "A", "B"}.at(expectedIndex);
        QVERIFY(waitForTitle(*window, expectedTitle));
        QCOMPARE(window->history().currentIndex(), expectedIndex);
        QCOMPARE(window->history().entries().size(), 3);
    }

    void keysDoNothingWhenTheMoveIsUnavailable()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy navigations(window->view()->page(), SIGNAL(navigationStarting(QUrl)));

        // With the start page as the only entry there is nothing behind or ahead, so both keys
        // have to be ignored.
        QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(window.get(), Qt::Key_Right, Qt::AltModifier);
        // A navigation starts a while after its page is asked for, and nothing
        // marks that none was: only a pause shows that nothing happens.
        QTest::qWait(1000);
        QCOMPARE(navigations.count(), 0);
        QCOMPARE(window->history().currentIndex(), 0);
    }

    void goHomeEventReturnsToTheStartPage()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QVERIFY(walkToB(*window));

        // Posting hands the event over to the event queue, which deletes it after delivery, so it
        // has to be made with new. The number has to match the one the window listens for.
        QCoreApplication::postEvent(window.get(), new QEvent(static_cast<QEvent::Type>(0x1400)));
        QVERIFY(waitForTitle(*window, QStringLiteral("Start")));

        const QString start = m_site->address("quillet/index.html");
        // Going home returns to the existing first entry instead of adding one: the index drops
        // from 2 to 0, all three entries stay and forward is possible.
        QCOMPARE(window->history().currentIndex(), 0);
        QCOMPARE(window->history().entries().size(), 3);
        // The start address was in the list already and must not appear twice.
        QCOMPARE(window->history().addressList(), QStringList{start});
        QCOMPARE(window->addressBox()->currentText(), start);
        QVERIFY(action(*window, "forwardAction")->isEnabled());
    }

    void linkBarButtonsOpenTheirTargets_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");

        QTest::newRow("官方网站") << "官方网站" << "index.html" << "Root";
        QTest::newRow("快速升级") << "快速升级" << "fast/index.html" << "Fast";
        QTest::newRow("技术支持") << "技术支持" << "news/support.html" << "Support";
        QTest::newRow("联系我们") << "联系我们" << "lianxi/index.html" << "Contact";
    }

    void linkBarButtonsOpenTheirTargets()
    {
        QFETCH(QString, caption);
        QFETCH(QString, path);
        QFETCH(QString, title);

        auto window = openOnTestSite();
        QVERIFY(window);
        QAction *button = nullptr;
        // The bar's actions also include the one that holds its label, so the button is picked by
        // caption. Without a match the pointer stays null and the check below ends the test before
        // it is used.
        for (QAction *candidate : toolBar(*window, "linkBar")->actions()) {
            if (candidate->text() == caption)
                button = candidate;
        }
        QVERIFY(button);

        button->trigger();
        QVERIFY(waitForTitle(*window, title));
        QCOMPARE(window->addressBox()->currentText(), m_site->address(path));
        QCOMPARE(window->history().addressList().first(), m_site->address(path));
    }

    void addressFieldOpensTypedAndPickedAddresses()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QSignalSpy navigations(window->view()->page(), SIGNAL(navigationStarting(QUrl)));

        QLineEdit *field = window->addressBox()->lineEdit();
        field->setText(m_site->address("b.html"));
        QTest::keyClick(field, Qt::Key_Return);
        // A navigation starts before its page's title shows: the count is
        // complete once the title is there.
        QVERIFY(waitForTitle(*window, QStringLiteral("B")));
        QCOMPARE(navigations.count(), 1);
        // The typed address goes to the front, ahead of the start page that was opened first.
        QCOMPARE(window->history().addressList(),
                 (QStringList{m_site->address("b.html"), m_site->address("quillet/index.html")}));

        // Enter on an address that is already listed still opens it only once.
        field->setText(m_site->address("quillet/index.html"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(waitForTitle(*window, QStringLiteral("Start")));
        // An editable combo box can report the Return key and also the choice of a matching item;
        // the count may rise by only one, from 1 to 2.
        QCOMPARE(navigations.count(), 2);

        // This is the signal the box sends when an entry is picked from its list, so the list need
        // not be opened on screen.
        emit window->addressBox()->textActivated(m_site->address("b.html"));
        QVERIFY(waitForTitle(*window, QStringLiteral("B")));
        QCOMPARE(navigations.count(), 3);
        // The visits start, B, start, B leave two entries, not four.
        QCOMPARE(window->history().entries().size(), 2);
    }

    void anchorOnTheShownPageCountsAsProgramNavigation()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        const QString anchored = m_site->address("quillet/index.html#part");

        window->addressBox()->setEditText(anchored);
        window->goToAddress();
        // The title is "Start" before and after the jump, so only the address tells when it is
        // done.
        QTRY_COMPARE_WITH_TIMEOUT(window->view()->url(), QUrl(anchored), LoadTimeout);
        // A jump within a page has to end the pending state like a full load. Were it still set,
        // the next followed link would count as the program's and enter the address list, which
        // the check on A below rules out.
        QVERIFY(!window->history().isProgramNavigationPending());
        QCOMPARE(window->history().entries().last(), anchored);
        QCOMPARE(window->history().addressList().first(), anchored);

        // The next followed link is the page's, not the program's.
        clickLink(*window, QStringLiteral("toA"));
        QVERIFY(waitForTitle(*window, QStringLiteral("A")));
        QVERIFY(!window->history().addressList().contains(m_site->address("a.html")));
        // The address with the anchor is an entry of its own: start, start with "#part", A.
        QCOMPARE(window->history().entries().size(), 3);
    }

    void refreshOpensTheAddressAgain()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QSignalSpy navigations(window->view()->page(), SIGNAL(navigationStarting(QUrl)));
        QSignalSpy loads(window->view(), &QWebEngineView::loadFinished);

        action(*window, "refreshAction")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, LoadTimeout);
        // Refreshing is one new navigation to the same address, and the history stays as it was.
        QCOMPARE(navigations.count(), 1);
        QCOMPARE(window->history().entries().size(), 1);
    }

    void stopPictureShowsLoading()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QAction *stop = action(*window, "stopAction");
        // The title shows before the page has finished loading.
        QTRY_COMPARE_WITH_TIMEOUT(iconImage(stop->icon()), iconImage(HelpIcons::stopIdle()),
                                  LoadTimeout);

        QImage whileLoading;
        // The loading picture is gone again by the time the wait below ends, so it is caught while
        // loadStarted is sent. Slots run in the order they were connected, so a handler the window
        // connected earlier has already changed the icon.
        connect(window->view(), &QWebEngineView::loadStarted, this,
                [&] { whileLoading = iconImage(stop->icon()); });
        QSignalSpy loads(window->view(), &QWebEngineView::loadFinished);
        clickLink(*window, QStringLiteral("toA"));
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, LoadTimeout);

        QCOMPARE(whileLoading, iconImage(HelpIcons::stopLoading()));
        QCOMPARE(iconImage(stop->icon()), iconImage(HelpIcons::stopIdle()));
    }

    void missingPageIsLeftToTheBrowser()
    {
        auto window = openOnTestSite();
        QVERIFY(window);
        QSignalSpy loads(window->view(), &QWebEngineView::loadFinished);

        window->addressBox()->setEditText(m_site->address("missing.html"));
        window->goToAddress();
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, LoadTimeout);
        // The first argument of loadFinished tells whether the page loaded; false shows that the
        // address really failed.
        QCOMPARE(loads.first().first().toBool(), false);
        // A failed address is still entered in the history like any other.
        QCOMPARE(window->history().entries().last(), m_site->address("missing.html"));
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Counts the visible top-level windows: the help window is the one allowed, and an error
        // message box would make it two.
        QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                               [](const QWidget *widget) { return widget->isVisible(); }),
                 1);
    }

    void bundledManualOpensOnItsStartPage()
    {
        auto window = openWindow(HelpSiteSettings::load(QStringLiteral(UPDATE_PROGRAM_FOLDER)));
        // On failure the message shows the title that was reached instead.
        QVERIFY2(waitForTitle(*window, QStringLiteral("Tandrel CRM 帮助手册")),
                 qPrintable(window->view()->title()));
        QVERIFY(QUrl(window->history().currentAddress()).isLocalFile());
        QCOMPARE(window->connectionPanel()->text(), QStringLiteral("连接至Tandrel CRM"));
    }

    void bundledLinkBarTargetsAreRealPages()
    {
        auto window = openWindow(HelpSiteSettings::load(QStringLiteral(UPDATE_PROGRAM_FOLDER)));
        QVERIFY(waitForTitle(*window, QStringLiteral("Tandrel CRM 帮助手册")));

        for (QAction *button : toolBar(*window, "linkBar")->actions()) {
            // Skips the action that holds the bar's label; it has no text and opens nothing.
            if (button->text().isEmpty())
                continue;
            // A new recorder for each button starts at zero, so a count of 1 means the load this
            // button caused.
            QSignalSpy loads(window->view(), &QWebEngineView::loadFinished);
            button->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, LoadTimeout);
            QVERIFY2(loads.first().first().toBool(), qPrintable(button->text()));
            QVERIFY2(!window->view()->title().isEmpty(), qPrintable(button->text()));
        }
    }

    void twoWindowsKeepTheirOwnHistory()
    {
        auto first = openOnTestSite();
        auto second = openOnTestSite();
        QVERIFY(first && second);

        QVERIFY(walkToB(*first));
        // Both windows show the same site, but only the first has moved: three entries there,
        // still one in the second.
        QCOMPARE(first->history().entries().size(), 3);
        QCOMPARE(second->history().entries().size(), 1);
        QCOMPARE(second->view()->title(), QStringLiteral("Start"));
    }

    void aboutBox()
    {
        HelpAboutDialog about(QUrl(QStringLiteral("http://help.example.com/")));
        QCOMPARE(about.windowTitle(), QStringLiteral("zudad"));
        QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(about.sourceCodeButton()->text(), QStringLiteral("获取源代码"));
        QCOMPARE(about.okButton()->text(), QStringLiteral("OK"));
        QStringList texts;
        for (const QLabel *label : about.findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("免费开源软件")));

        UrlRecorder recorder;
        // Sends http addresses to the recorder for a moment, so the click opens no browser on the
        // machine that runs the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
        about.sourceCodeButton()->click();
        // Undone before the comparison, because a failed QCOMPARE leaves the test at once and
        // would skip it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("http://help.example.com/"))});

        // show() returns at once, while exec() would wait here for a click that comes only in the
        // next line.
        about.show();
        about.okButton()->click();
        // A dialog's result is Rejected until it is accepted, so this shows that the OK button
        // really accepts.
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

};

// The windows and the web view need a full GUI application, so the main function comes from
// webenginetestmain.h and not from the macro for tests without a GUI.
WEBENGINE_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
