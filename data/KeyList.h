#pragma once

#include <QtGlobal>
#include <vector>

// The keys of a record set's rows, in row order. Kept in chunks of 65,536
// keys; every full chunk is packed to the bits its own keys need (the keys
// of a million-row list fit in two or three bytes each), so that a list of
// millions never needs one big block, nor twice its size while it grows.
class KeyList {
public:
    qsizetype size() const { return qsizetype(m_full.size()) * ChunkSize + qsizetype(m_tail.size()); }
    bool isEmpty() const { return size() == 0; }
    qint64 operator[](qsizetype row) const
    {
        const size_t chunk = size_t(row >> Bits);
        const int at = int(row & (ChunkSize - 1));
        return chunk < m_full.size() ? m_full[chunk].at(at) : m_tail[size_t(at)];
    }

    void clear();
    void append(qint64 key);
    void append(const KeyList &keys);
    void set(qsizetype row, qint64 key);
    void insert(qsizetype row, qint64 key);
    void removeAt(qsizetype row);
    // The first row holding `key`, or -1.
    qsizetype indexOf(qint64 key) const;
    // True when this list begins with every key of `prefix`, in order.
    bool startsWith(const KeyList &prefix) const;

private:
    static constexpr int Bits = 16;
    static constexpr qsizetype ChunkSize = qsizetype(1) << Bits;

    // A full chunk: each key stored as its distance from the smallest key of
    // the chunk, in as many bits as the largest distance needs.
    class Packed {
    public:
        explicit Packed(const std::vector<qint64> &keys);
        qint64 at(int i) const;
        void set(int i, qint64 key);
        std::vector<qint64> keys() const;

    private:
        bool holds(qint64 key) const;
        quint64 bitsAt(int i) const;
        void setBits(int i, quint64 value);

        std::vector<quint64> m_words;
        qint64 m_base = 0;
        int m_width = 0;
    };

    std::vector<Packed> m_full;
    std::vector<qint64> m_tail;  // the last keys, fewer than a chunk
};
