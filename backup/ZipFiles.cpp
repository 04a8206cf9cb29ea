/*
 * Reads and writes zip archives with minizip, whose file access is routed through QFile callbacks
 * so that failures leave a readable text. A Writer is used as begin(), write(), end() for each
 * entry and then close(); a Reader finds an entry and unpacks it to memory, to a file or both
 * while hashing it. The error text and the write budget are shared by every archive in the process
 * and guarded by one mutex, and opening an archive clears the text.
 */
#include "backup/ZipFiles.h"

#include "backup/FileHash.h"

#include <QFile>
#include <zlib.h>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZipFiles {

namespace {

QMutex s_lock;
QString s_error;
// Bytes that may still be written before writes act as if the disk were full; negative means no
// limit.
qint64 s_budget = -1;

void fail(const QString &text)
{
    QMutexLocker hold(&s_lock);
    // The first error is kept, because later ones tend to be consequences of it, such as a failed
    // close after a failed write.
    if (s_error.isEmpty())
        s_error = text;
}

voidpf ZCALLBACK openFile(voidpf, const void *filename, int mode)
{
    auto *file = new QFile(QString::fromUtf8(static_cast<const char *>(filename)));
    QIODevice::OpenMode how;
    // The order of the tests matters: a mode for reading only is recognised first, then an
    // existing file to be changed, and what remains creates or empties the file.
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
        // minizip has no negative count here; it notices the failure because fewer bytes arrive
        // than it asked for.
        return 0;
    }
    return uLong(got);
}

uLong ZCALLBACK writeFile(voidpf, voidpf stream, const void *buf, uLong size)
{
    auto *file = static_cast<QFile *>(stream);
    // With 100 bytes of budget left and 160 to write, 100 are written, the disk-full text is
    // recorded, and minizip sees 100 instead of 160 and reports an error.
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
    // The QFile made in openFile() is owned by the minizip handle and ends here, also when the
    // flush failed.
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
    // The budget stops at 0 and never turns negative, which would mean no limit: from 100, two
    // requests for 60 are granted 60 and 40, and the next one 0.
    const qint64 allowed = std::min(bytes, s_budget);
    s_budget -= allowed;
    return allowed;
}

void setWriteBudget(qint64 bytes)
{
    QMutexLocker hold(&s_lock);
    s_budget = bytes;
}

namespace {

// Read between two writes of an unpacked entry.
constexpr qint64 ReadChunk = 1 << 20;

zip_fileinfo entryInfo(const QDateTime &at)
{
    zip_fileinfo info{};
    const QDate d = at.date();
    const QTime t = at.time();
    info.tmz_date.tm_sec = uInt(t.second());
    info.tmz_date.tm_min = uInt(t.minute());
    info.tmz_date.tm_hour = uInt(t.hour());
    info.tmz_date.tm_mday = uInt(d.day());
    // minizip counts months from 0 while QDate counts from 1; the year is passed in full.
    info.tmz_date.tm_mon = uInt(d.month() - 1);
    info.tmz_date.tm_year = uInt(d.year());
    return info;
}

} // namespace

Writer::Writer(const QString &path, const QDateTime &at)
    : m_info(entryInfo(at))
{
    clearError();
    zlib_filefunc64_def io = functions();
    // minizip copies the callback table, so the local may go out of scope. If opening fails m_zip
    // is null, which callers check with isOpen().
    m_zip = zipOpen2_64(path.toUtf8().constData(), APPEND_STATUS_CREATE, nullptr, &io);
}

Writer::~Writer()
{
    // Only a fallback for an archive given up half way: the result is lost here, so call close()
    // to learn whether the zip is complete.
    if (m_zip)
        zipClose(m_zip, nullptr);
}

bool Writer::begin(const QString &name, bool deflated)
{
    // The final 1 turns on Zip64, which an entry of 4 GiB or more needs. Method 0 stores the bytes
    // unchanged, and read() has a faster path for such entries.
    return zipOpenNewFileInZip64(m_zip, name.toUtf8().constData(), &m_info, nullptr, 0, nullptr, 0, nullptr,
                                 deflated ? Z_DEFLATED : 0, deflated ? Z_BEST_SPEED : 0, 1)
           == ZIP_OK;
}

bool Writer::write(const char *data, qint64 size)
{
    // minizip takes an unsigned int, so `size` must fit in one; larger data has to come in several
    // calls.
    return zipWriteInFileInZip(m_zip, data, unsigned(size)) == ZIP_OK;
}

bool Writer::end()
{
    return zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool Writer::close()
{
    const int rc = zipClose(m_zip, nullptr);
    // The handle is gone even if zipClose() reported an error; clearing it keeps the destructor
    // from closing it a second time.
    m_zip = nullptr;
    return rc == ZIP_OK;
}

Reader::Reader(const QString &path)
    : m_path(path)
{
    clearError();
    zlib_filefunc64_def io = functions();
    m_zip = unzOpen2_64(path.toUtf8().constData(), &io);
}

Reader::~Reader()
{
    if (m_zip)
        unzClose(m_zip);
}

bool Reader::has(const QString &name)
{
    // Besides answering, this makes the entry minizip's current one, which read() relies on when
    // it opens it. The 1 asks for a case-sensitive match.
    return unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
}

// On a false return `data` and the file at `to` may already hold part of the entry, so callers
// have to discard them.
bool Reader::read(const QString &name, QByteArray *data, const QString &to, QByteArray *sha256, QString *error)
{
    if (!has(name) || unzOpenCurrentFile(m_zip) != UNZ_OK) {
        *error = errorText();
        return false;
    }
    QFile out(to);
    if (!to.isEmpty() && !out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        unzCloseCurrentFile(m_zip);
        return false;
    }
    FileHash hash;
    if (!hash.isValid(error)) {
        unzCloseCurrentFile(m_zip);
        return false;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        *error = QStringLiteral("zip error");
        unzCloseCurrentFile(m_zip);
        return false;
    }
    // Two chunks take turns: one is hashed while the next is read and the
    // one before written.
    QByteArray chunks[2] = {QByteArray(ReadChunk, Qt::Uninitialized), QByteArray(ReadChunk, Qt::Uninitialized)};
    int turn = 0;
    auto take = [&](const char *chunk, qint64 got) {
        hash.add(chunk, got);
        if (data)
            data->append(chunk, got);
        // The output file is written directly, not through the callbacks, so the budget has to be
        // applied here too.
        const qint64 allowed = to.isEmpty() ? got : allowedWrite(got);
        if (!to.isEmpty() && (out.write(chunk, allowed) != allowed || allowed < got)) {
            *error = allowed < got ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : out.errorString();
            // The hash may still be working on a chunk, and the chunks are destroyed before it
            // when the function returns.
            hash.wait();
            return false;
        }
        turn = 1 - turn;
        return true;
    };
    if (info.compression_method == 0) {
        // A stored entry is read straight from the file, in large parts,
        // its CRC checked here.
        const ZPOS64_T at = unzGetCurrentFileZStreamPos64(m_zip);
        unzCloseCurrentFile(m_zip);
        QFile in(m_path);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !in.seek(qint64(at))) {
            *error = in.errorString();
            return false;
        }
        uLong crc = crc32(0L, nullptr, 0);
        qint64 left = qint64(info.uncompressed_size);
        // Stored data is not compressed, so differing sizes mean a damaged directory, and reading
        // on would run short or into the next entry.
        if (info.compressed_size != info.uncompressed_size) {
            *error = QStringLiteral("zip error: sizes differ");
            return false;
        }
        while (left > 0) {
            // Never reads past the entry: one of 2.5 MiB comes as 1, 1 and 0.5 MiB.
            const qint64 got = in.read(chunks[turn].data(), std::min(left, ReadChunk));
            if (got <= 0) {
                hash.wait();
                *error = got < 0 ? in.errorString() : QStringLiteral("zip error: the entry ends early");
                return false;
            }
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(chunks[turn].constData()), size_t(got));
            if (!take(chunks[turn].constData(), got))
                return false;
            left -= got;
        }
        hash.wait();
        if (crc != info.crc) {
            *error = QStringLiteral("zip error: CRC");
            return false;
        }
    } else {
        int got = 0;
        while ((got = unzReadCurrentFile(m_zip, chunks[turn].data(), unsigned(ReadChunk))) > 0) {
            if (!take(chunks[turn].constData(), got)) {
                unzCloseCurrentFile(m_zip);
                return false;
            }
        }
        hash.wait();
        // A truncated or damaged entry ends in an error or a wrong CRC.
        const int closed = unzCloseCurrentFile(m_zip);
        if (got < 0 || closed != UNZ_OK) {
            *error = errorText().isEmpty() ? QStringLiteral("zip error %1").arg(got < 0 ? got : closed) : errorText();
            return false;
        }
    }
    // The last bytes may still sit in QFile's buffer, and a full disk would otherwise go
    // unnoticed.
    if (!to.isEmpty() && !out.flush()) {
        *error = out.errorString();
        return false;
    }
    const QByteArray sum = hash.result();
    if (sum.isEmpty()) {
        // Called for the text it puts in `error`; an empty digest already means failure.
        hash.isValid(error);
        return false;
    }
    if (sha256)
        *sha256 = sum;
    return true;
}

} // namespace ZipFiles
