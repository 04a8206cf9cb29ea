#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 (FIPS 180-4) whose running state is a plain value: a prefix hashed
// once, such as an HMAC key pad, can be copied and continued many times.
class Sha256
{
public:
    static constexpr int BlockSize = 64;
    static constexpr int DigestSize = 32;
    using State = std::array<uint32_t, 8>;
    using Block = std::array<uint32_t, 16>;  // one block as big-endian words

    Sha256();

    void add(QByteArrayView data);
    // The digest of everything added; the object is spent afterwards.
    QByteArray finish();

    static QByteArray hash(QByteArrayView data);

    // The state after whole blocks only (nothing buffered), for callers that
    // pad their own blocks.
    const State &state() const { return m_state; }
    // Uses the processor's SHA instructions where it has them.
    static void compress(State &state, const Block &block);
    static void compressPortable(State &state, const Block &block);
    static bool hasShaInstructions();

private:
    void compressBuffer();

    State m_state;
    std::array<uint8_t, BlockSize> m_buffer{};
    size_t m_buffered = 0;
    uint64_t m_length = 0;  // bytes added so far
};
