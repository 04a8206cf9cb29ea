#pragma once

#include "helpsitesettings.h"
#include "navigationhistory.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>

class HelpPage;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class QWebEngineProfile;
class QWebEngineView;

// The window "在线帮助": a web page area over a status bar. The menu bar, the
// address field, the navigation bar and the link bar exist but stay hidden.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Sent to the window to bring it back to the start page.
    static constexpr QEvent::Type GoHomeEventType = static_cast<QEvent::Type>(0x1400);
    static constexpr int WindowWidth = 800;
    static constexpr int WindowHeight = 600;
    static constexpr int ConnectionPanelWidth = 140;
    static constexpr int LoadingPanelWidth = 200;

    struct LinkTarget
    {
        QString caption;
        QString address;
    };

    // Starts at once on the site's start page.
    explicit HelpWindow(const HelpSiteSettings &site, QWidget *parent = nullptr);
    ~HelpWindow() override;

    static QList<LinkTarget> linkTargets(const HelpSiteSettings &site);

    const NavigationHistory &history() const { return m_history; }
    QWebEngineView *view() const { return m_view; }
    QComboBox *addressBox() const { return m_addressBox; }
    QLabel *connectionPanel() const { return m_connectionPanel; }
    QLabel *loadingPanel() const { return m_loadingPanel; }

    void goToAddress();
    void goBack();
    void goForward();
    void goHome();

    // The bars are hidden in this version; no context menu may bring them back.
    QMenu *createPopupMenu() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPageArea();
    void createStatusBar();
    void createMenus();
    void createNavigationBar();
    void createAddressBar();
    void createLinkBar();
    void createShortcuts();
    void centreOnScreen();

    void goTo(const QString &address);
    void onNavigationStarting(const QUrl &url);
    void showAddressList();
    void updateMoveAvailability();
    void setToolBarsVisible(bool visible);
    void showAbout();

    HelpSiteSettings m_site;
    NavigationHistory m_history;

    QWebEngineProfile *m_profile = nullptr;
    HelpPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    QComboBox *m_addressBox = nullptr;
    QLabel *m_connectionPanel = nullptr;
    QLabel *m_loadingPanel = nullptr;
    QToolBar *m_navigationBar = nullptr;
    QToolBar *m_addressBar = nullptr;
    QToolBar *m_linkBar = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_forwardAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_refreshAction = nullptr;
};
