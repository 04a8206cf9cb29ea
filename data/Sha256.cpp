/*
 * Computes SHA-256 over data that may arrive in pieces. add() gathers bytes in a one-block buffer,
 * and each time it fills, compressBuffer() turns it into 16 words and folds them into the running
 * state. compress() chooses at run time between the processor's SHA instructions and the portable
 * rounds, which must give the same state. finish() pads through the same buffer and changes the
 * state, so an object yields one digest and takes no more data afterwards.
 */
#include "data/Sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define TANDREL_SHA_X86 1
#endif

namespace {

constexpr uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr Sha256::State InitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// `n` must be 1 to 31: at 0 the left shift would be by 32, which is undefined.
constexpr uint32_t rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

uint32_t readBigEndian(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

Sha256::Sha256()
    : m_state(InitialState)
{
}

#ifdef TANDREL_SHA_X86
namespace {

// The SHA extensions keep the state as the word pairs ABEF and CDGH and do
// two rounds an instruction.
__attribute__((target("sha,sse4.1,ssse3"))) void compressSha(Sha256::State &state, const Sha256::Block &block)
{
    // Named from the highest lane down, the load gives DCBA and 0xB1 swaps within the pairs to
    // CDAB; 0x1B reverses HGFE to EFGH. Shifting the joined CDAB:EFGH right by 8 bytes leaves
    // ABEF, and the blend takes CD and GH.
    const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[0])), 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[4])), 0x1B);
    const __m128i abefStart = _mm_alignr_epi8(dcba, efgh, 8);
    const __m128i cdghStart = _mm_blend_epi16(efgh, dcba, 0xF0);
    __m128i abef = abefStart;
    __m128i cdgh = cdghStart;

    // msg[i % 4] holds the four schedule words of the group of rounds that
    // uses it next.
    __m128i msg[4];
    for (int i = 0; i < 4; ++i)
        msg[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(&block[4 * i]));
    for (int group = 0; group < 16; ++group) {
        __m128i &w = msg[group & 3];
        __m128i wk = _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i *>(&RoundConstants[4 * group])));
        // The instruction returns the new ABEF, and the old ABEF serves as the new CDGH. The two
        // variables thus trade roles here and trade back in the second call, so the names are
        // right again after four rounds.
        cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
        // Only the two low lanes are used as round input, so the upper two words move down for the
        // second pair of rounds.
        wk = _mm_shuffle_epi32(wk, 0x0E);
        abef = _mm_sha256rnds2_epu32(abef, cdgh, wk);
        // Group 0 replaces words 0-3 with 16-19, and group 11 makes 60-63, the last ones needed.
        if (group < 12) {
            const __m128i &next = msg[(group + 1) & 3];
            const __m128i &third = msg[(group + 2) & 3];
            const __m128i &last = msg[(group + 3) & 3];
            w = _mm_sha256msg1_epu32(w, next);
            // Supplies the w[t - 7] term: for words 16-19 the shift across words 8-15 picks 9-12.
            // It must be added before msg2, which builds on the sum.
            w = _mm_add_epi32(w, _mm_alignr_epi8(last, third, 4));
            w = _mm_sha256msg2_epu32(w, last);
        }
    }

    abef = _mm_add_epi32(abef, abefStart);
    cdgh = _mm_add_epi32(cdgh, cdghStart);
    // Undoes the packing at the top: FEBA and DCHG are recombined into DCBA and HGFE, so `state`
    // is back in plain order.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

bool detectSha()
{
    unsigned a, b, c, d;
    // SSE4.1 and SSSE3 are required too, because compressSha() blends and aligns with them.
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1) || !(c & bit_SSSE3))
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
}

} // namespace
#endif

bool Sha256::hasShaInstructions()
{
#ifdef TANDREL_SHA_X86
    // Asked of the processor once, at the first call; later calls reuse the answer.
    static const bool has = detectSha();
    return has;
#else
    return false;
#endif
}

void Sha256::compress(State &state, const Block &block)
{
#ifdef TANDREL_SHA_X86
    if (hasShaInstructions())
        return compressSha(state, block);
#endif
    compressPortable(state, block);
}

void Sha256::compressPortable(State &state, const Block &block)
{
    // Unrolled rounds keep the eight working words in registers; the password
    // check runs this 40,000 times.
    uint32_t w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = block[t];
#pragma GCC unroll 48
    // Each new word depends on earlier ones, so the order is fixed: w[16] comes from w[0], w[1],
    // w[9] and w[14]. Sums wrap at 32 bits, as the algorithm requires.
    for (int t = 16; t < 64; ++t) {
        const uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
#pragma GCC unroll 64
    for (int t = 0; t < 64; ++t) {
        const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g))
                            + RoundConstants[t] + w[t];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The rounds worked on copies; adding them to the old state chains this block to those before
    // it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// Expects a full buffer, and leaves it marked empty for the next bytes.
void Sha256::compressBuffer()
{
    Block block;
    for (int t = 0; t < 16; ++t)
        block[t] = readBigEndian(m_buffer.data() + 4 * t);
    compress(m_state, block);
    m_buffered = 0;
}

void Sha256::add(QByteArrayView data)
{
    auto *p = reinterpret_cast<const uint8_t *>(data.data());
    size_t left = size_t(data.size());
    m_length += left;
    while (left > 0) {
        // With 40 bytes waiting and 100 added, 24 fill the first block, 64 make a second, and 12
        // stay buffered.
        const size_t n = std::min(left, BlockSize - m_buffered);
        std::memcpy(m_buffer.data() + m_buffered, p, n);
        m_buffered += n;
        p += n;
        left -= n;
        // Compressing as soon as the buffer is full keeps at least one byte free between calls,
        // which finish() needs for its 0x80.
        if (m_buffered == BlockSize)
            compressBuffer();
    }
}

QByteArray Sha256::finish()
{
    // Padding: one 1 bit, zeros, and the message length in bits as the last
    // 8 bytes; a second block when fewer than 9 bytes are free.
    const uint64_t bits = m_length * 8;
    m_buffer[m_buffered++] = 0x80;
    // With 55 bytes waiting, the marker makes 56 and the length still fits; with 56 it makes 57,
    // so this block is zero-filled and the length goes into another.
    if (m_buffered > BlockSize - 8) {
        std::memset(m_buffer.data() + m_buffered, 0, BlockSize - m_buffered);
        compressBuffer();
    }
    std::memset(m_buffer.data() + m_buffered, 0, BlockSize - 8 - m_buffered);
    // Written from the last byte backwards, lowest byte first, which makes the length big-endian.
    for (int i = 0; i < 8; ++i)
        m_buffer[BlockSize - 1 - i] = uint8_t(bits >> (8 * i));
    compressBuffer();

    QByteArray digest(DigestSize, Qt::Uninitialized);
    // Each state word goes out with its highest byte first, whatever the machine's own byte order.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = char(m_state[i] >> (24 - 8 * j));
    return digest;
}

QByteArray Sha256::hash(QByteArrayView data)
{
    Sha256 h;
    h.add(data);
    return h.finish();
}
