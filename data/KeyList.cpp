/*
 * Stores keys as packed full chunks followed by one plain vector, the tail. Appending fills the
 * tail, which is packed into a chunk when it reaches 65,536 keys. The upper bits of a row number
 * pick the chunk and the low 16 bits the place in it, which works only while every packed chunk is
 * exactly full. Inserting and removing therefore shift keys along the rows and change the length
 * only at the tail.
 */
#include "data/KeyList.h"

#include <algorithm>

namespace {

int widthOf(quint64 value)
{
    int width = 0;
    while (width < 64 && (value >> width) != 0)
        ++width;
    return width;
}

} // namespace

// The keys must not be empty, as the smallest is read straight away. Keys 100, 103 and 107 give
// base 100 and distances 0, 3 and 7, so 3 bits each.
KeyList::Packed::Packed(const std::vector<qint64> &keys)
{
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    m_base = *low;
    // Distances are taken as unsigned, so that any two 64-bit keys fit.
    m_width = widthOf(quint64(*high) - quint64(m_base));
    m_words.assign((keys.size() * size_t(m_width) + 63) / 64, 0);
    for (size_t i = 0; i < keys.size(); ++i)
        setBits(int(i), quint64(keys[i]) - quint64(m_base));
}

// A value may straddle two words: at width 20, key 3 starts at bit 60, so 4 bits come from the
// first word and 16 from the next.
quint64 KeyList::Packed::bitsAt(int i) const
{
    // Equal keys need no bits, and then there are no words to read.
    if (m_width == 0)
        return 0;
    const quint64 bit = quint64(i) * quint64(m_width);
    const size_t word = size_t(bit >> 6);
    const int offset = int(bit & 63);
    quint64 value = m_words[word] >> offset;
    if (offset + m_width > 64)
        value |= m_words[word + 1] << (64 - offset);
    // Shifting a 64-bit value by 64 is undefined, so full width needs no mask and gets none.
    return m_width == 64 ? value : value & ((quint64(1) << m_width) - 1);
}

void KeyList::Packed::setBits(int i, quint64 value)
{
    if (m_width == 0)
        return;
    const quint64 mask = m_width == 64 ? ~quint64(0) : (quint64(1) << m_width) - 1;
    const quint64 bit = quint64(i) * quint64(m_width);
    const size_t word = size_t(bit >> 6);
    const int offset = int(bit & 63);
    // The old bits are cleared first, since this also overwrites keys already stored.
    m_words[word] = (m_words[word] & ~(mask << offset)) | (value << offset);
    if (offset + m_width > 64) {
        const int done = 64 - offset;
        m_words[word + 1] = (m_words[word + 1] & ~(mask >> done)) | (value >> done);
    }
}

qint64 KeyList::Packed::at(int i) const
{
    return qint64(quint64(m_base) + bitsAt(i));
}

// Tells whether the key fits the present base and width: base 100 with 3 bits takes 100 to 107,
// even if the largest key packed was smaller.
bool KeyList::Packed::holds(qint64 key) const
{
    if (key < m_base)
        return false;
    return m_width == 64 || quint64(key) - quint64(m_base) < (quint64(1) << m_width);
}

void KeyList::Packed::set(int i, qint64 key)
{
    if (holds(key)) {
        setBits(i, quint64(key) - quint64(m_base));
        return;
    }
    // A key beyond the chunk's range: pack the chunk again to fit it.
    std::vector<qint64> all = keys();
    all[size_t(i)] = key;
    *this = Packed(all);
}

std::vector<qint64> KeyList::Packed::keys() const
{
    auto all = std::vector<qint64>(size_t(ChunkSize));
    for (int i = 0; i < ChunkSize; ++i)
        all[size_t(i)] = at(i);
    return all;
}

void KeyList::clear()
{
    m_full.clear();
    // Swapping with an empty vector gives the memory back, which clearing alone would not do.
    std::vector<qint64>().swap(m_tail);
}

void KeyList::append(qint64 key)
{
    m_tail.push_back(key);
    if (qsizetype(m_tail.size()) == ChunkSize) {
        m_full.emplace_back(m_tail);
        m_tail.clear();
    }
}

void KeyList::append(const KeyList &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        append(keys[i]);
}

void KeyList::set(qsizetype row, qint64 key)
{
    const size_t chunk = size_t(row >> Bits);
    const int at = int(row & (ChunkSize - 1));
    if (chunk < m_full.size())
        m_full[chunk].set(at, key);
    else
        m_tail[size_t(at)] = key;
}

void KeyList::insert(qsizetype row, qint64 key)
{
    // Rows are inserted one at a time by the user: moving the rest by one is
    // cheap enough even for millions.
    const qsizetype n = size();
    // Repeating the last key makes room for one more, and may fill and pack the tail. The loop
    // then runs from the end down, so that each key is read before it is overwritten.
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
    // With a row count that is a multiple of 65,536 the tail is empty, so the last chunk is
    // unpacked into it before the last key can be dropped.
    if (m_tail.empty()) {
        m_tail = m_full.back().keys();
        m_full.pop_back();
    }
    m_tail.pop_back();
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
