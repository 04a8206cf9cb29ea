/*
 * Derives key bytes block by block, each block being the xor of a chain of HMAC results. The first
 * HMAC of a block takes the salt and block number through the ordinary hash calls. The later
 * rounds have a fixed message length, so they work on raw hash states and prebuilt message blocks,
 * skipping the buffering and padding. The two pad states are computed once per password and only
 * copied afterwards.
 */
#include "data/Pbkdf2.h"

#include "data/Sha256.h"

#include <QtGlobal>

namespace {

struct PadStates {
    Sha256 inner;  // the key xor 0x36 hashed, one block
    Sha256 outer;  // the key xor 0x5c hashed, one block
};

PadStates padStates(QByteArrayView password)
{
    // A password longer than one block is replaced by its hash, as HMAC requires. The result is
    // then filled with zeros to a full block; a password of exactly one block is used as it is.
    QByteArray key = password.size() > Sha256::BlockSize ? Sha256::hash(password) : password.toByteArray();
    key.resize(Sha256::BlockSize, '\0');
    QByteArray innerPad(Sha256::BlockSize, Qt::Uninitialized);
    QByteArray outerPad(Sha256::BlockSize, Qt::Uninitialized);
    for (int i = 0; i < Sha256::BlockSize; ++i) {
        innerPad[i] = char(key[i] ^ 0x36);
        outerPad[i] = char(key[i] ^ 0x5c);
    }
    PadStates pads;
    pads.inner.add(innerPad);
    pads.outer.add(outerPad);
    return pads;
}

QByteArray hmac(const PadStates &pads, QByteArrayView message)
{
    // Working on copies leaves the pad states ready for the next message.
    Sha256 inner = pads.inner;
    inner.add(message);
    Sha256 outer = pads.outer;
    outer.add(inner.finish());
    return outer.finish();
}

// SHA-256 words are big-endian: the bytes 01 02 03 04 become 0x01020304 on any machine.
Sha256::State wordsOf(const QByteArray &digest)
{
    Sha256::State words;
    for (int i = 0; i < 8; ++i) {
        const auto *p = reinterpret_cast<const uchar *>(digest.constData()) + 4 * i;
        words[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    return words;
}

// The one block that follows a pad when the message is a 32-byte digest:
// the digest, a 1 bit, zeros, and the length of pad and digest in bits.
Sha256::Block digestBlock(const Sha256::State &digest)
{
    Sha256::Block block{};
    for (int i = 0; i < 8; ++i)
        block[i] = digest[i];
    block[8] = 0x80000000u;
    // This is (64 + 32) * 8 = 768 bits. The length is a 64-bit number whose upper half, word 14,
    // stays zero.
    block[15] = (Sha256::BlockSize + Sha256::DigestSize) * 8;
    return block;
}

} // namespace

QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations, int length)
{
    Q_ASSERT(iterations >= 1 && length >= 0);
    const PadStates pads = padStates(password);
    QByteArray out;
    out.reserve(length);
    // Blocks are numbered from 1, as the standard demands. For 40 bytes, block 1 gives 32 and
    // block 2 the remaining 8.
    for (uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
        QByteArray first = salt.toByteArray();
        // The number follows the salt as four bytes, highest first.
        for (int shift = 24; shift >= 0; shift -= 8)
            first.append(char(blockIndex >> shift));
        Sha256::State u = wordsOf(hmac(pads, first));
        Sha256::State sum = u;
        // The padding words are set once here; the rounds replace only the first eight words of
        // either block.
        Sha256::Block innerBlock = digestBlock(u);
        Sha256::Block outerBlock = innerBlock;
        // The first result is already in the sum, so one iteration skips this loop.
        for (int round = 1; round < iterations; ++round) {
            Sha256::State inner = pads.inner.state();
            Sha256::compress(inner, innerBlock);
            for (int i = 0; i < 8; ++i)
                outerBlock[i] = inner[i];
            u = pads.outer.state();
            Sha256::compress(u, outerBlock);
            for (int i = 0; i < 8; ++i) {
                innerBlock[i] = u[i];
                sum[i] ^= u[i];
            }
        }
        // Both loops check the length, so the output can stop in the middle of a word.
        for (int i = 0; i < 8 && out.size() < length; ++i)
            for (int shift = 24; shift >= 0 && out.size() < length; shift -= 8)
                out.append(char(sum[i] >> shift));
    }
    return out;
}
