#include "helppage.h"

HelpPage::HelpPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool HelpPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames and server redirects are parts of the page being opened, not
    // pages of their own; putting them into the history would let Back open
    // a frame's content as a whole page.
    if (isMainFrame && type != NavigationTypeRedirect)
        emit navigationStarting(url);
    return true;
}
