/*
 * Loads a short list of SHA-256 digests when constructed and answers from memory whether a
 * password, salt and check value were recorded together before. contains() and add() both rebuild
 * the digest from the three inputs, so neither the list nor the file holds the password. New
 * digests go to the end, the oldest drop off the front, and each addition rewrites the whole file.
 */
#include "data/CheckedPasswords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 LargestFile = 64 * 1024;

// Each part with its length in front, so that no two different triples give
// the same bytes.
void addPart(QCryptographicHash &hash, const QByteArray &part)
{
    // "ab" then "c" hashes as "2:ab1:c", but "a" then "bc" as "1:a2:bc".
    const QByteArray length = QByteArray::number(part.size()) + ':';
    hash.addData(length);
    hash.addData(part);
}

bool isDigest(const QByteArray &line)
{
    // 32 bytes make 64 hex digits, and toHex() writes lowercase, so uppercase lines are skipped.
    if (line.size() != 64)
        return false;
    for (const char c : line) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

CheckedPasswords::CheckedPasswords(const QString &path)
    : m_path(path)
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile)
        return;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray digest = line.trimmed();
        if (isDigest(digest))
            m_digests << digest;
    }
}

QString CheckedPasswords::besideSettings(const QString &settingsPath)
{
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("tandrelcrm.checked"));
}

QByteArray CheckedPasswords::digest(const QString &password, const QByteArray &salt, const QString &check)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addPart(hash, QByteArrayLiteral("tandrel database password"));
    addPart(hash, password.toUtf8());
    addPart(hash, salt);
    addPart(hash, check.toLatin1());
    return hash.result().toHex();
}

bool CheckedPasswords::contains(const QString &password, const QByteArray &salt, const QString &check) const
{
    return !check.isEmpty() && m_digests.contains(digest(password, salt, check));
}

void CheckedPasswords::add(const QString &password, const QByteArray &salt, const QString &check)
{
    if (m_path.isEmpty() || check.isEmpty() || contains(password, salt, check))
        return;
    m_digests << digest(password, salt, check);
    // A loop, since the constructor loads every valid line and may start above MostKept.
    while (m_digests.size() > MostKept)
        m_digests.removeFirst();
    // The old file is replaced only at commit(), so a failed write leaves it whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(m_digests.join('\n') + '\n');
    file.commit();
}
