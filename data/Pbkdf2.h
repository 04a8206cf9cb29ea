#pragma once

#include <QByteArray>
#include <QByteArrayView>

// PBKDF2 (RFC 8018) with HMAC-SHA-256: `length` bytes derived from `password`
// and `salt` in `iterations` rounds (at least 1).
//
// The key's inner and outer pads are hashed once; every round continues from
// copies of those two states, so a round costs two SHA-256 blocks.
QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations, int length);
