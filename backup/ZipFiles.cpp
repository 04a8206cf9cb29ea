#include "backup/ZipFiles.h"

#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZipFiles {

namespace {

QMutex s_lock;
QString s_error;
qint64 s_budget = -1;

void fail(const QString &text)
{
    QMutexLocker hold(&s_lock);
    if (s_error.isEmpty())
        s_error = text;
}

voidpf ZCALLBACK openFile(voidpf, const void *filename, int mode)
{
    auto *file = new QFile(QString::fromUtf8(static_cast<const char *>(filename)));
    QIODevice::OpenMode how;
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        how = QIODevice::ReadOnly;
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        how = QIODevice::ReadWrite;
    else
        how = QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file->open(how)) {
        fail(file->errorString());
        delete file;
        return nullptr;
    }
    return file;
}

uLong ZCALLBACK readFile(voidpf, voidpf stream, void *buf, uLong size)
{
    auto *file = static_cast<QFile *>(stream);
    const qint64 got = file->read(static_cast<char *>(buf), qint64(size));
    if (got < 0) {
        fail(file->errorString());
        return 0;
    }
    return uLong(got);
}

uLong ZCALLBACK writeFile(voidpf, voidpf stream, const void *buf, uLong size)
{
    auto *file = static_cast<QFile *>(stream);
    const qint64 allowed = allowedWrite(qint64(size));
    const qint64 wrote = allowed > 0 ? file->write(static_cast<const char *>(buf), allowed) : 0;
    if (wrote < 0) {
        fail(file->errorString());
        return 0;
    }
    if (wrote < qint64(size))
        fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    return uLong(wrote);
}

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QFile *>(stream)->pos());
}

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *file = static_cast<QFile *>(stream);
    qint64 to = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        to += file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        to += file->size();
    return file->seek(to) ? 0 : -1;
}

int ZCALLBACK closeFile(voidpf, voidpf stream)
{
    auto *file = static_cast<QFile *>(stream);
    // Whatever is still buffered is written now: a full disk shows here.
    const bool flushed = !file->isWritable() || file->flush();
    if (!flushed)
        fail(file->errorString());
    file->close();
    delete file;
    return flushed ? 0 : -1;
}

int ZCALLBACK fileError(voidpf, voidpf stream)
{
    return static_cast<QFile *>(stream)->error() == QFileDevice::NoError ? 0 : 1;
}

} // namespace

zlib_filefunc64_def functions()
{
    zlib_filefunc64_def f{};
    f.zopen64_file = openFile;
    f.zread_file = readFile;
    f.zwrite_file = writeFile;
    f.ztell64_file = tellFile;
    f.zseek64_file = seekFile;
    f.zclose_file = closeFile;
    f.zerror_file = fileError;
    f.opaque = nullptr;
    return f;
}

QString errorText()
{
    QMutexLocker hold(&s_lock);
    return s_error;
}

void clearError()
{
    QMutexLocker hold(&s_lock);
    s_error.clear();
}

qint64 allowedWrite(qint64 bytes)
{
    QMutexLocker hold(&s_lock);
    if (s_budget < 0)
        return bytes;
    const qint64 allowed = std::min(bytes, s_budget);
    s_budget -= allowed;
    return allowed;
}

void setWriteBudget(qint64 bytes)
{
    QMutexLocker hold(&s_lock);
    s_budget = bytes;
}

} // namespace ZipFiles
