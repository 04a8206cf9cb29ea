#include "data/KeyList.h"

void KeyList::clear()
{
    m_narrowKeys.clear();
    m_wideKeys.clear();
    m_wide = false;
}

void KeyList::widen()
{
    for (qsizetype i = 0; i < m_narrowKeys.size(); ++i)
        m_wideKeys.append(m_narrowKeys.at(i));
    m_narrowKeys.clear();
    m_wide = true;
}

void KeyList::append(qint64 key)
{
    if (!m_wide && !fitsNarrow(key))
        widen();
    if (m_wide)
        m_wideKeys.append(key);
    else
        m_narrowKeys.append(qint32(key));
}

void KeyList::set(qsizetype row, qint64 key)
{
    if (!m_wide && !fitsNarrow(key))
        widen();
    if (m_wide)
        m_wideKeys.set(row, key);
    else
        m_narrowKeys.set(row, qint32(key));
}

void KeyList::insert(qsizetype row, qint64 key)
{
    // Rows are inserted one at a time by the user: moving the rest by one is
    // cheap enough even for millions.
    const qsizetype n = size();
    append(n > 0 ? (*this)[n - 1] : key);
    for (qsizetype i = n; i > row; --i)
        set(i, (*this)[i - 1]);
    set(row, key);
}

void KeyList::removeAt(qsizetype row)
{
    const qsizetype n = size();
    for (qsizetype i = row; i + 1 < n; ++i)
        set(i, (*this)[i + 1]);
    if (m_wide)
        m_wideKeys.removeLast();
    else
        m_narrowKeys.removeLast();
}

qsizetype KeyList::indexOf(qint64 key) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if ((*this)[i] == key)
            return i;
    }
    return -1;
}

bool KeyList::startsWith(const KeyList &prefix) const
{
    if (prefix.size() > size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if ((*this)[i] != prefix[i])
            return false;
    }
    return true;
}
