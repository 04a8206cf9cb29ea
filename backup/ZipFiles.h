#pragma once

#include <QString>

#include <QByteArray>
#include <QDateTime>

#include <ioapi.h>
#include <unzip.h>
#include <zip.h>

// The file functions minizip reads and writes zips with, on QFile: a file
// name in any language, and a write that fails tells why in the system's
// words (errorText()).
namespace ZipFiles {

// The functions to hand to zipOpen2_64() or unzOpen2_64(). The file name
// passed beside them is the path as UTF-8.
zlib_filefunc64_def functions();

// The system's text of the last failed read or write, empty when none failed
// since the last clear.
QString errorText();
void clearError();

// Lets a test make the disk fill up: after `bytes` more bytes written through
// these functions every write fails as on a full disk. Negative: no limit.
void setWriteBudget(qint64 bytes);
// How many of `bytes` may be written now (all but where a test's budget is
// spent); the unpacking of a zip asks before it writes.
qint64 allowedWrite(qint64 bytes);

// A zip being written through these functions, each entry dated `at`.
class Writer {
public:
    Writer(const QString &path, const QDateTime &at);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    bool isOpen() const { return m_zip != nullptr; }

    // An entry is begun, written in parts and ended; close() ends the zip.
    // `deflated`: compressed at the fastest level; otherwise stored as it is.
    bool begin(const QString &name, bool deflated = true);
    bool write(const char *data, qint64 size);
    bool end();
    bool close();

private:
    zip_fileinfo m_info;
    zipFile m_zip = nullptr;
};

// A zip being read through these functions.
class Reader {
public:
    explicit Reader(const QString &path);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString &name);

    // Reads entry `name` (stored or deflated) whole into `data` (a small one)
    // or into the file `to`, hashing it on the way; false with `error` when it
    // cannot be read in full.
    bool read(const QString &name, QByteArray *data, const QString &to, QByteArray *sha256, QString *error);

private:
    QString m_path;
    unzFile m_zip = nullptr;
};

} // namespace ZipFiles
