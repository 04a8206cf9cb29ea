#pragma once

#include <QtGlobal>
#include <vector>

// The keys of a record set's rows, in row order, at four bytes a key while
// every key fits (eight bytes once one does not). Stored in chunks, so that a
// list of millions never needs one big block, nor twice its size while it grows.
class KeyList {
public:
    qsizetype size() const { return m_wide ? m_wideKeys.size() : m_narrowKeys.size(); }
    bool isEmpty() const { return size() == 0; }
    qint64 operator[](qsizetype row) const { return m_wide ? m_wideKeys.at(row) : m_narrowKeys.at(row); }

    void clear();
    void append(qint64 key);
    void set(qsizetype row, qint64 key);
    void insert(qsizetype row, qint64 key);
    void removeAt(qsizetype row);
    // The first row holding `key`, or -1.
    qsizetype indexOf(qint64 key) const;
    // True when this list begins with every key of `prefix`, in order.
    bool startsWith(const KeyList &prefix) const;

private:
    template <typename T>
    class Chunks {
    public:
        static constexpr int Bits = 16;
        static constexpr qsizetype ChunkSize = qsizetype(1) << Bits;

        qsizetype size() const { return m_size; }
        T at(qsizetype i) const { return m_chunks[size_t(i >> Bits)][size_t(i & (ChunkSize - 1))]; }
        void set(qsizetype i, T value) { m_chunks[size_t(i >> Bits)][size_t(i & (ChunkSize - 1))] = value; }
        void append(T value)
        {
            if (m_chunks.empty() || m_chunks.back().size() == size_t(ChunkSize))
                m_chunks.emplace_back();
            m_chunks.back().push_back(value);
            ++m_size;
        }
        void removeLast()
        {
            m_chunks.back().pop_back();
            if (m_chunks.back().empty())
                m_chunks.pop_back();
            --m_size;
        }
        void clear()
        {
            m_chunks.clear();
            m_size = 0;
        }

    private:
        std::vector<std::vector<T>> m_chunks;
        qsizetype m_size = 0;
    };

    static bool fitsNarrow(qint64 key) { return key >= INT32_MIN && key <= INT32_MAX; }
    void widen();

    bool m_wide = false;
    Chunks<qint32> m_narrowKeys;
    Chunks<qint64> m_wideKeys;
};
