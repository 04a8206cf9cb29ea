/*
 * Keeps two records: the visited pages with a current index, and the addresses the program opened.
 * markProgramNavigation() sets a flag that the next recordNavigation() consumes, which is how
 * followed links stay out of the address list. Both records compare addresses without regard to
 * case.
 */
#include "navigationhistory.h"

namespace {

int indexIgnoringCase(const QStringList &list, const QString &address)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(address, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

void NavigationHistory::markProgramNavigation()
{
    m_programNavigationPending = true;
}

void NavigationHistory::recordNavigation(const QString &address)
{
    const int known = indexIgnoringCase(m_entries, address);
    // A known address just moves the index, so Back and Forward keep the entries on both sides and
    // no page is entered twice.
    if (known >= 0) {
        m_currentIndex = known;
    } else {
        // A new page drops whatever lay ahead of the current one.
        while (m_entries.size() > m_currentIndex + 1)
            m_entries.removeLast();
        // With A, B, C, D and B current, opening E removes D and C and leaves A, B, E with index
        // 2.
        m_entries.append(address);
        m_currentIndex = m_entries.size() - 1;
    }

    if (m_programNavigationPending) {
        m_programNavigationPending = false;
        putAtTopOfAddressList(address);
    }
}

QString NavigationHistory::currentAddress() const
{
    return m_currentIndex >= 0 ? m_entries.at(m_currentIndex) : QString();
}

bool NavigationHistory::canGoBack() const
{
    return !m_entries.isEmpty() && m_currentIndex > 0;
}

bool NavigationHistory::canGoForward() const
{
    // An empty history has index -1 and compares -1 < -1, which is false.
    return m_currentIndex < m_entries.size() - 1;
}

QString NavigationHistory::backAddress() const
{
    return canGoBack() ? m_entries.at(m_currentIndex - 1) : QString();
}

QString NavigationHistory::forwardAddress() const
{
    return canGoForward() ? m_entries.at(m_currentIndex + 1) : QString();
}

void NavigationHistory::putAtTopOfAddressList(const QString &address)
{
    const int listed = indexIgnoringCase(m_addressList, address);
    if (listed >= 0)
        m_addressList.removeAt(listed);
    // A repeated address moves to the top in its newest spelling.
    m_addressList.prepend(address);
}
