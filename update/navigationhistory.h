#pragma once

#include <QString>
#include <QStringList>

// The browsing history of one help window and the list of addresses that the
// program itself asked the browser to open. Kept apart from the web view so the
// rules can be checked without loading pages.
class NavigationHistory
{
public:
    // Called just before the program itself starts a navigation.
    void markProgramNavigation();
    bool isProgramNavigationPending() const { return m_programNavigationPending; }

    // Called before every navigation, whoever started it.
    void recordNavigation(const QString &address);

    const QStringList &entries() const { return m_entries; }
    int currentIndex() const { return m_currentIndex; }
    QString currentAddress() const;

    // Addresses opened by the program, most recent first.
    const QStringList &addressList() const { return m_addressList; }

    bool canGoBack() const;
    bool canGoForward() const;
    // Empty when the move is not available.
    QString backAddress() const;
    QString forwardAddress() const;

private:
    void putAtTopOfAddressList(const QString &address);

    QStringList m_entries;
    int m_currentIndex = -1;
    QStringList m_addressList;
    bool m_programNavigationPending = false;
};
