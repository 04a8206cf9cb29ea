/*
 * Writes a zip holding two SQLite databases and a JSON manifest, reads the manifest back, and
 * lists and prunes such zips in a folder. write() takes the databases in turn: it prefers a
 * Snapshot, whose bytes go from the live file straight into the zip, and falls back on
 * copyDatabase when none can be had. Either way packBytes packs and hashes the bytes, and the row
 * counts come from the same state of the data. The manifest goes in last, then a rename gives the
 * finished zip its name. A Progress that returns false ends the work as cancelled.
 */
#include "backup/Backup.h"

#include "backup/FileHash.h"
#include "backup/ZipFiles.h"
#include "data/Schema.h"
#include "data/Server.h"
#include "data/SqliteKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Backup {

// The entry write() adds last, once hashes and row counts are known. readManifest refuses a zip
// that lacks it.
const char *const ManifestName = "manifest.json";

namespace {

// Stored under "format" in the manifest; fromJson refuses a manifest with another value, so
// changing it would shut out the backups already written.
const char *const FormatName = "tandrel-backup";
// Pages copied between two looks at the cancel button.
constexpr int PagesPerStep = 1024;
// Written into the zip between two looks at the cancel button.
constexpr qint64 ChunkBytes = 1 << 20;
// After this many fresh starts (another program wrote meanwhile), the rest of
// a file is copied in one step, from one snapshot of it.
constexpr int RestartsBeforeOneStep = 3;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Maps a part of the work onto the whole: [from, to] of 1000.
struct Span {
    // Held by reference: a Span must not outlive the Progress it was made from. write() passes its
    // Spans as temporaries for the length of one call.
    const Progress &progress;
    int from;
    int to;
    bool at(qint64 done, qint64 total) const
    {
        // For the span 490 to 980, half the work done gives 490 + 490 / 2 = 735. `done` is capped
        // at `total`, so the result never passes `to`, and a total of 0 gives `from` instead of a
        // division by zero.
        const int permille = total > 0 ? from + int((to - from) * std::min(done, total) / total) : from;
        // An empty Progress means nobody is watching and the work goes on; false from a set one
        // asks to cancel.
        return !progress || progress(permille);
    }
};

// One database to back up. `source` is borrowed from the open connection and is not closed here;
// null means the database is not open.
struct Copy {
    QString name;     // in the zip
    QString path;     // the copy on disk
    QStringList tables;
    sqlite3 *source = nullptr;
};

// Counts through a bare SQLite handle, so it serves both the finished copy and the Snapshot's own
// connection. It stops at the first table that fails, and `rows` then keeps the counts made before
// it.
bool countRowsRaw(sqlite3 *db, const QStringList &tables, QMap<QString, qint64> *rows, QString *error)
{
    for (const QString &table : tables) {
        // The table names are the schema's own: none comes from outside.
        const QByteArray sql = QStringLiteral("select count(*) from %1").arg(table).toUtf8();
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        // A failed prepare leaves its own code in `rc`, so this one test covers both calls. The
        // message is read before the statement is finalized, and finalizing a null statement does
        // nothing.
        if (rc != SQLITE_ROW) {
            *error = QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_finalize(statement);
            return false;
        }
        rows->insert(table, sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
    }
    return true;
}

// Copies the database of `copy.source` into `copy.path` and counts the rows
// of the copy.
Result copyDatabase(const Copy &copy, const Span &span, QMap<QString, qint64> *rows, QString *error)
{
    sqlite3 *target = nullptr;
    const QByteArray path = QFile::encodeName(copy.path);
    int rc = sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto closeTarget = [&target] {
        sqlite3_close(target);
        target = nullptr;
    };
    // SQLite usually hands back a handle even when opening fails, and it has to be closed as well.
    // Without one, the text comes from the bare result code.
    if (rc != SQLITE_OK) {
        *error = withText(QStringLiteral("无法写入数据库的副本 %1。").arg(shown(copy.path)),
                          QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc)));
        closeTarget();
        return Result::Failed;
    }
    // SQLite keeps the errors of a backup in the target connection, which is why the messages
    // below ask `target` and not the source.
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", copy.source, "main");
    if (!backup) {
        *error = withText(QStringLiteral("无法开始复制数据库 %1。").arg(copy.name), QString::fromUtf8(sqlite3_errmsg(target)));
        closeTarget();
        return Result::Failed;
    }
    int restarts = 0;
    int lastRemaining = -1;
    bool cancelled = false;
    for (;;) {
        // -1 copies all remaining pages in a single step, during which no other connection can
        // make the copy start again; the price is that cancel is not looked at until the step
        // returns.
        rc = sqlite3_backup_step(backup, restarts >= RestartsBeforeOneStep ? -1 : PagesPerStep);
        if (rc == SQLITE_DONE)
            break;
        // Busy and locked are passing states and are tried again after a short sleep; any other
        // code ends the loop and is reported below.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
        // Of 10000 pages, 8976 remain after one step and 7952 after two. If the copy then starts
        // over, the next step leaves 8976 again, which is not less than 7952 and counts as a
        // restart.
        const int remaining = sqlite3_backup_remaining(backup);
        const int total = sqlite3_backup_pagecount(backup);
        // No headway: the copy started again (or waited).
        if (lastRemaining >= 0 && remaining >= lastRemaining)
            ++restarts;
        lastRemaining = remaining;
        if (!span.at(total - remaining, total)) {
            cancelled = true;
            break;
        }
    }
    // Has to run on every way out of the loop and before closeTarget: sqlite3_close refuses a
    // connection that still has an unfinished backup.
    const int finished = sqlite3_backup_finish(backup);
    // Tested before `rc`, because a cancelled copy stopped short of SQLITE_DONE and would
    // otherwise be reported as an error.
    if (cancelled) {
        closeTarget();
        return Result::Cancelled;
    }
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        *error = withText(QStringLiteral("复制数据库 %1 时出错。").arg(copy.name),
                          QString::fromUtf8(sqlite3_errmsg(target)));
        closeTarget();
        return Result::Failed;
    }
    QString why;
    // Counted in the copy and not in the source, which may have changed since; the manifest must
    // describe the bytes that are packed.
    if (!countRowsRaw(target, copy.tables, rows, &why)) {
        *error = withText(QStringLiteral("无法清点数据库 %1 副本中的记录。").arg(copy.name), why);
        closeTarget();
        return Result::Failed;
    }
    closeTarget();
    return Result::Done;
}

// Reads the next part of a database's bytes into `into` (at most `max`):
// the number read, 0 at the end, -1 on failure with `error` set.
using ReadPart = std::function<qint64(char *into, qint64 max, QString *error)>;

// Packs the bytes `read` gives (`total` of them) as `name`, deflated or
// stored, hashing them on the way: they are read once.
Result packBytes(ZipFiles::Writer &zip, const QString &name, const ReadPart &read, qint64 total, bool deflated,
                 const Span &span, QByteArray *sha256, QString *error)
{
    if (!zip.begin(name, deflated)) {
        *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
        return Result::Failed;
    }
    FileHash hash;
    QString why;
    // Asked before the first read, so that a hash that cannot work fails at once and not after the
    // whole database was packed.
    if (!hash.isValid(&why)) {
        *error = withText(QStringLiteral("程序无法计算备份的校验值。"), why);
        return Result::Failed;
    }
    qint64 done = 0;
    // Two chunks take turns: one is hashed while the next is read and the one
    // before packed.
    QByteArray chunks[2] = {QByteArray(ChunkBytes, Qt::Uninitialized), QByteArray(ChunkBytes, Qt::Uninitialized)};
    int turn = 0;
    for (;;) {
        const qint64 got = read(chunks[turn].data(), ChunkBytes, &why);
        if (got < 0) {
            *error = withText(QStringLiteral("无法读取数据库 %1。").arg(name), why);
            return Result::Failed;
        }
        if (got == 0)
            break;
        const char *chunk = chunks[turn].constData();
        hash.add(chunk, got);
        if (!zip.write(chunk, got)) {
            *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
            return Result::Failed;
        }
        done += got;
        // Looked at after each chunk, so a cancel waits for at most 1 MiB of reading and packing.
        if (!span.at(done, total))
            return Result::Cancelled;
        // Flips between 0 and 1, so the next read leaves the buffer just given to the hash
        // untouched.
        turn = 1 - turn;
    }
    if (!zip.end()) {
        *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
        return Result::Failed;
    }
    *sha256 = hash.result();
    // An empty result means the hashing failed along the way; isValid is called again for its
    // text.
    if (sha256->isEmpty()) {
        hash.isValid(&why);
        *error = withText(QStringLiteral("程序无法计算备份的校验值。"), why);
        return Result::Failed;
    }
    return Result::Done;
}

// A read transaction on a database file in which the file itself holds every
// page as the transaction sees it, so that its bytes can be read as they are
// while other connections go on writing: after the write-ahead log was
// emptied into the file, the transaction began with the log still empty, and
// no checkpoint writes into the file while it lasts. A file that is not in
// write-ahead-log mode stays as it is under any read transaction.
class Snapshot {
public:
    // Ends the read transaction before closing, which lets checkpoints write into the file again.
    // Closing a null handle does nothing, so a Snapshot that was never taken can be destroyed too.
    ~Snapshot()
    {
        if (m_db)
            sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

    // False when no such transaction could be had (the log did not stay
    // empty, or the file is another program's to write); `error` is set only
    // when the file cannot be opened at all.
    bool take(sqlite3 *source)
    {
        // A database in memory or a temporary one has no file name; write() then uses
        // copyDatabase.
        const char *file = sqlite3_db_filename(source, "main");
        if (!file || !*file)
            return false;
        // A connection of its own keeps this transaction apart from whatever the source connection
        // is doing. It is opened for writing because the checkpoint below writes into the file.
        // After a failed open the destructor closes the handle.
        if (sqlite3_open_v2(file, &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(m_db, 300);
        const QString log = QString::fromUtf8(file) + QStringLiteral("-wal");
        // Another connection can write between the checkpoint and the start of the transaction,
        // which fills the log again. The sequence is therefore tried up to three times.
        for (int attempt = 0; attempt < 3; ++attempt) {
            bool wal = false;
            if (!exec("pragma journal_mode", [&](sqlite3_stmt *s) {
                    wal = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "wal") == 0;
                }))
                return false;
            // Without a write-ahead log there is nothing to empty. With one, the first column of
            // the checkpoint's answer is its busy flag, and 0 means it was not held up.
            bool emptied = !wal;
            if (wal && !exec("pragma wal_checkpoint(truncate)", [&](sqlite3_stmt *s) { emptied = sqlite3_column_int(s, 0) == 0; }))
                return false;
            // A plain "begin" takes no lock yet; the transaction gets its view of the data with
            // the first read, so the select is needed although its result is dropped.
            if (!exec("begin") || !exec("select count(*) from sqlite_master", [](sqlite3_stmt *) {}))
                return false;
            // The log still empty once the transaction has begun: the
            // transaction reads the file alone.
            if (emptied && (!wal || QFileInfo(log).size() == 0))
                break;
            // The next checkpoint cannot run inside this connection's own open transaction. The
            // last attempt is rolled back too, before giving up.
            exec("rollback");
            if (attempt == 2)
                return false;
        }
        // Read inside the transaction, so the size belongs to the state being packed: 625 pages of
        // 4096 bytes make 2560000 bytes.
        sqlite3_int64 pages = 0;
        sqlite3_int64 pageSize = 0;
        if (!exec("pragma page_count", [&](sqlite3_stmt *s) { pages = sqlite3_column_int64(s, 0); })
            || !exec("pragma page_size", [&](sqlite3_stmt *s) { pageSize = sqlite3_column_int64(s, 0); })
            || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
            || !m_file->pMethods)
            return false;
        m_size = pages * pageSize;
        return true;
    }

    sqlite3 *db() const { return m_db; }
    qint64 size() const { return m_size; }

    // The file's bytes in turn, through SQLite's own handle of it (which
    // keeps the file's locks as SQLite keeps them).
    ReadPart reader()
    {
        // The lambda uses this object, so the Snapshot must outlive it. The position lives in
        // m_read and is not set back, so the bytes can be read through once.
        return [this](char *into, qint64 max, QString *error) -> qint64 {
            // A file of 2560000 bytes, read in chunks of 1048576, gives two full parts and one of
            // 462848; the next call finds nothing left and returns 0.
            const qint64 part = std::min(max, m_size - m_read);
            if (part <= 0)
                return 0;
            // A QFile would not do here: on POSIX systems, closing another descriptor of the same
            // file drops the locks the process holds on it. A read that comes up short is an error
            // code as well, and so ends the backup.
            const int rc = m_file->pMethods->xRead(m_file, into, int(part), m_read);
            if (rc != SQLITE_OK) {
                *error = QString::fromUtf8(sqlite3_errstr(rc));
                return -1;
            }
            m_read += part;
            return part;
        };
    }

private:
    // Runs one statement to its end and gives each row to `row`. True means SQLite reported
    // SQLITE_DONE; a failed prepare never enters the loop. Column values are good only during the
    // callback.
    bool exec(const char *sql, const std::function<void(sqlite3_stmt *)> &row = {})
    {
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (row)
                row(statement);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

    sqlite3 *m_db = nullptr;
    // Belongs to SQLite and is valid as long as m_db stays open.
    sqlite3_file *m_file = nullptr;
    qint64 m_size = 0;
    qint64 m_read = 0;
};

// The bytes of the file at `path`, in turn.
ReadPart fileReader(QFile *file)
{
    return [file](char *into, qint64 max, QString *error) -> qint64 {
        // QFile::read returns 0 at the end and -1 on failure, just what ReadPart asks for. The
        // file must be open and outlive the lambda.
        const qint64 got = file->read(into, max);
        if (got < 0)
            *error = file->errorString();
        return got;
    };
}

} // namespace

// The keys written here are the ones fromJson looks up, so the two must change together. The time
// is kept to the second, as Qt::ISODate has no milliseconds.
QByteArray Manifest::toJson() const
{
    QJsonArray fileList;
    for (const FileEntry &f : files) {
        QJsonObject tables;
        for (auto it = f.rows.cbegin(); it != f.rows.cend(); ++it)
            tables.insert(it.key(), it.value());
        fileList.append(QJsonObject{{QStringLiteral("name"), f.name},
                                    {QStringLiteral("sha256"), QString::fromLatin1(f.sha256)},
                                    {QStringLiteral("rows"), tables}});
    }
    const QJsonObject root{{QStringLiteral("format"), QString::fromLatin1(FormatName)},
                           {QStringLiteral("program_version"), programVersion},
                           {QStringLiteral("schema_version"), schemaVersion},
                           {QStringLiteral("backend"), backend},
                           {QStringLiteral("taken"), taken.toString(Qt::ISODate)},
                           {QStringLiteral("files"), fileList}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool Manifest::fromJson(const QByteArray &json, Manifest *manifest, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = parse.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(FormatName)) {
        *error = QStringLiteral("format");
        return false;
    }
    // Filled apart and handed over at the very end, so the caller's manifest stays as it was when
    // anything is refused.
    Manifest m;
    m.programVersion = root.value(QStringLiteral("program_version")).toString();
    m.schemaVersion = root.value(QStringLiteral("schema_version")).toInt();
    m.backend = root.value(QStringLiteral("backend")).toString();
    m.taken = QDateTime::fromString(root.value(QStringLiteral("taken")).toString(), Qt::ISODate);
    const QJsonValue files = root.value(QStringLiteral("files"));
    // A missing schema_version reads as 0 and a missing time as invalid, so this refuses absent
    // values as well as wrong ones.
    if (m.schemaVersion <= 0 || !m.taken.isValid() || !files.isArray()) {
        *error = QStringLiteral("schema_version, taken, files");
        return false;
    }
    for (const QJsonValue &v : files.toArray()) {
        const QJsonObject o = v.toObject();
        FileEntry f;
        f.name = o.value(QStringLiteral("name")).toString();
        f.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
        const QJsonObject rows = o.value(QStringLiteral("rows")).toObject();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
            f.rows.insert(it.key(), it.value().toInteger());
        // A SHA-256 written in hexadecimal has 64 digits. One bad entry refuses the whole
        // manifest.
        if (f.name.isEmpty() || f.sha256.size() != 64) {
            *error = QStringLiteral("files");
            return false;
        }
        m.files << f;
    }
    *manifest = m;
    return true;
}

// The pointer leads into `files`: it is good only while the manifest lives and its list is
// unchanged. Null when there is no such name.
const FileEntry *Manifest::file(const QString &name) const
{
    for (const FileEntry &f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// An entry named Main_data.db settles the answer, even if it lacks the table. Without that entry,
// the first file that lists the table under its schema name is used. An unknown table gives 0, the
// same as an empty one.
qint64 Manifest::mainRows(const QString &table) const
{
    if (const FileEntry *main = file(QStringLiteral("Main_data.db")))
        return main->rows.value(table);
    // A server's tables are counted by schema and name.
    const QString qualified = QLatin1String(Server::MainSchema) + QLatin1Char('.') + table;
    for (const FileEntry &f : files) {
        if (f.rows.contains(qualified))
            return f.rows.value(qualified);
    }
    return 0;
}

// Pairs each table with the columns used: key first and then the rest for the main tables, the
// same two columns for every lookup table.
QList<QPair<QString, QStringList>> columnsUsed(bool mainData)
{
    QList<QPair<QString, QStringList>> used;
    if (mainData) {
        for (const Schema::Table &t : Schema::mainTables())
            used << qMakePair(QString::fromLatin1(t.name), QStringList{QString::fromLatin1(t.key)} + t.columns);
        used << qMakePair(QStringLiteral("ptp1"), QStringList{QStringLiteral("watts")});
    } else {
        for (const QString &table : Schema::lookupTableNames())
            used << qMakePair(table, QStringList{QStringLiteral("mcid"), QStringLiteral("mc1")});
    }
    return used;
}

QString withText(const QString &sentence, const QString &systemText)
{
    return systemText.isEmpty() ? sentence : sentence + QLatin1Char('\n') + systemText;
}

bool readManifest(ZipFiles::Reader &zip, const QString &zipPath, Manifest *manifest, QString *error)
{
    const QString shownPath = shown(zipPath);
    if (!zip.isOpen()) {
        *error = withText(QStringLiteral("文件 %1 不是备份文件,或者已经损坏(无法作为 zip 文件打开)。").arg(shownPath),
                          ZipFiles::errorText());
        return false;
    }
    QByteArray json;
    // Stays empty when the entry is missing and gets the reader's text when it cannot be read;
    // withText then leaves the second line out or adds it.
    QString why;
    if (!zip.has(QString::fromLatin1(ManifestName))
        || !zip.read(QString::fromLatin1(ManifestName), &json, {}, nullptr, &why)) {
        *error = withText(QStringLiteral("文件 %1 不是 Tandrel CRM 的备份:其中没有备份说明 %2。")
                              .arg(shownPath, QString::fromLatin1(ManifestName)),
                          why);
        return false;
    }
    if (!Manifest::fromJson(json, manifest, &why)) {
        *error = withText(QStringLiteral("文件 %1 不是 Tandrel CRM 的备份:其中的备份说明无法读懂。").arg(shownPath), why);
        return false;
    }
    // Only newer schemas are refused here; an older one passes, and the caller finds its number in
    // the manifest.
    if (manifest->schemaVersion > SchemaVersion) {
        *error = QStringLiteral("备份 %1 由较新版本的程序(%2)写成,本程序无法打开它的数据:请先更新本程序。")
                     .arg(shownPath, manifest->programVersion);
        return false;
    }
    return true;
}

sqlite3 *sqliteOf(const QSqlDatabase &db)
{
    return SqliteKeys::handleOf(db);
}

// Fixed-width digits from year down to second make the names sort by time. backupsIn matches this
// very form and dueOn cuts its prefix from it, so a change here has to be made there too.
QString defaultName(const QDateTime &at)
{
    return QStringLiteral("Tandrel-备份-%1.zip").arg(at.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

// The same count as countRowsRaw, but through Qt's connection, so it needs no SQLite handle.
bool countRows(const QSqlDatabase &db, const QStringList &tables, QMap<QString, qint64> *rows, QString *error)
{
    for (const QString &table : tables) {
        QSqlQuery query(db);
        // The table names are the schema's own: none comes from outside.
        if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next()) {
            *error = QStringLiteral("%1: %2").arg(table, query.lastError().text());
            return false;
        }
        rows->insert(table, query.value(0).toLongLong());
    }
    return true;
}

// Nothing appears under `zipPath` until the last step, so a failed or cancelled run leaves an
// earlier file of that name untouched. `written` may be null and is filled only on success.
Result write(const Sources &sources, const QString &zipPath, const QString &programVersion, const QDateTime &taken,
             const Progress &progress, QString *error, Manifest *written)
{
    const QString folder = QFileInfo(zipPath).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("文件夹 %1 不存在:请选择另一个文件夹。").arg(shown(folder));
        return Result::Failed;
    }
    // Everything is written beside the backup, on the disk it goes to, and
    // goes when the work ends however it ends.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral(".tandrel-backup-XXXXXX")));
    if (!work.isValid()) {
        *error = withText(QStringLiteral("无法在文件夹 %1 中写入:请选择另一个文件夹,或请管理员给予写入权限。").arg(shown(folder)),
                          work.errorString());
        return Result::Failed;
    }
    // The paths on disk are used only when no Snapshot can be had. The table lists decide which
    // row counts reach the manifest, not what is packed: the whole database file goes in.
    const QList<Copy> copies{
        {QStringLiteral("Main_data.db"), work.filePath(QStringLiteral("Main_data.db")),
         Schema::mainTableNames() << QStringLiteral("tandrel_info"), sqliteOf(sources.main)},
        {QStringLiteral("C_data.db"), work.filePath(QStringLiteral("C_data.db")),
         Schema::lookupTableNames() << QStringLiteral("tandrel_info"), sqliteOf(sources.lookup)},
    };
    Manifest manifest;
    manifest.programVersion = programVersion;
    manifest.schemaVersion = SchemaVersion;
    manifest.backend = QStringLiteral("sqlite");
    manifest.taken = taken;
    const QString zipWork = work.filePath(QStringLiteral("backup.zip"));
    {
        // The block ends the writer's life before the file is renamed.
        ZipFiles::Writer zip(zipWork, taken);
        if (!zip.isOpen()) {
            *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)), ZipFiles::errorText());
            return Result::Failed;
        }
        for (int i = 0; i < copies.size(); ++i) {
            const Copy &copy = copies[i];
            if (!copy.source) {
                *error = QStringLiteral("数据库 %1 没有打开。").arg(copy.name);
                return Result::Failed;
            }
            FileEntry entry;
            entry.name = copy.name;
            // The first database takes 0 to 490 and the second 490 to 980; the last 20 are left
            // for the manifest and the rename.
            const int from = i * 490;
            const int to = (i + 1) * 490;
            Result packed = Result::Done;
            Snapshot snapshot;
            if (snapshot.take(copy.source)) {
                // The file as it is, read once straight into the zip.
                QString why;
                // Counted inside the Snapshot's transaction, so the numbers fit the bytes packed
                // next even if others write meanwhile.
                if (!countRowsRaw(snapshot.db(), copy.tables, &entry.rows, &why)) {
                    *error = withText(QStringLiteral("无法清点数据库 %1 中的记录。").arg(copy.name), why);
                    return Result::Failed;
                }
                packed = packBytes(zip, copy.name, snapshot.reader(), snapshot.size(), sources.compress,
                                   Span{progress, from, to}, &entry.sha256, error);
            } else {
                // Another program keeps the log from being emptied: a copy
                // through SQLite's online backup, then packed.
                const Result copied = copyDatabase(copy, Span{progress, from, (from + to) / 2}, &entry.rows, error);
                // The copy takes the first half of the range and the packing the second: 0 to 245
                // and 245 to 490 for the first database.
                if (copied != Result::Done)
                    return copied;
                QFile file(copy.path);
                if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                    *error = withText(QStringLiteral("无法读取数据库的副本 %1。").arg(shown(copy.path)), file.errorString());
                    return Result::Failed;
                }
                packed = packBytes(zip, copy.name, fileReader(&file), file.size(), sources.compress,
                                   Span{progress, (from + to) / 2, to}, &entry.sha256, error);
                // The copy is removed at once, so that the disk need not hold the copies of both
                // databases together.
                file.close();
                QFile::remove(copy.path);
            }
            if (packed != Result::Done)
                return packed;
            manifest.files << entry;
        }
        const QByteArray json = manifest.toJson();
        // The chain stops at the first step that fails. Closing is part of it: a zip that could
        // not be completed must not reach the rename.
        if (!zip.begin(QString::fromLatin1(ManifestName)) || !zip.write(json.constData(), json.size()) || !zip.end()
            || !zip.close()) {
            *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)), ZipFiles::errorText());
            return Result::Failed;
        }
    }
    // The last moment to cancel; after the rename the backup exists.
    if (progress && !progress(1000))
        return Result::Cancelled;
    // The finished zip takes the chosen name in one step.
    if (std::rename(QFile::encodeName(zipWork).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)),
                          QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    // The work folder lies in the target folder, so the rename stays on one file system and needs
    // no copying. On POSIX systems it replaces an existing file of that name.
    if (written)
        *written = manifest;
    return Result::Done;
}

QStringList backupsIn(const QString &folder)
{
    // The wildcard below only narrows the listing; this decides. A zip under any other name is not
    // listed, and so keepNewest never deletes it.
    static const QRegularExpression pattern(QStringLiteral("^Tandrel-备份-\\d{8}-\\d{6}\\.zip$"));
    QStringList names;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("Tandrel-*.zip")}, QDir::Files)) {
        if (pattern.match(name).hasMatch())
            names << name;
    }
    // The time in the name sorts as text.
    std::sort(names.begin(), names.end(), std::greater<QString>());
    return names;
}

bool dueOn(const QString &folder, const QDate &day)
{
    // The pattern text serves only for its length: 19 characters, up to the end of the day. The
    // midnight used to build the name is cut off again.
    const QString prefix = defaultName(QDateTime(day, QTime(0, 0))).left(QStringLiteral("Tandrel-备份-yyyyMMdd").size());
    for (const QString &name : backupsIn(folder)) {
        if (name.startsWith(prefix))
            return false;
    }
    return true;
}

// The list runs from newest to oldest, so with `keep` 3 and five backups, indexes 3 and 4 are
// deleted. A negative `keep` counts as 0, which deletes them all. The first file that cannot be
// removed ends the work, and older ones after it stay.
bool keepNewest(const QString &folder, int keep, QString *error)
{
    const QStringList names = backupsIn(folder);
    for (int i = std::max(0, keep); i < names.size(); ++i) {
        QFile file(QDir(folder).filePath(names[i]));
        if (!file.remove()) {
            *error = withText(QStringLiteral("无法删除旧的备份 %1。").arg(shown(file.fileName())), file.errorString());
            return false;
        }
    }
    return true;
}

} // namespace Backup
