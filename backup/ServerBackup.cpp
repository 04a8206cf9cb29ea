/*
 * Backs up two PostgreSQL schemas into a zip and puts them back, leaving the database work to
 * pg_dump and pg_restore. A backup flows from a snapshot held open on a separate connection,
 * through row counts and a pg_dump archive in a temporary folder, into a zip whose last entry is
 * the manifest, and is renamed to its final name at the end. The way back has two steps: check()
 * unpacks and verifies the archive and hands over a Checked, which restore() then feeds to
 * pg_restore. Cancelling works through the progress callback, which is also polled while pg_dump
 * or pg_restore runs.
 */
#include "backup/ServerBackup.h"

#include "backup/ZipFiles.h"
#include "core/Shell.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ServerBackup {

const char *const DumpName = "tandrel.dump";

namespace {

using Backup::withText;

// Written into the manifest by write() and compared by check(), so changing it would make existing
// server backups be refused as backups of the other kind.
const char *const Backend = "postgresql";
constexpr qint64 ChunkBytes = 1 << 20;
// pg_restore waits this long for a table another connection holds (a
// desktop in the middle of saving) before it gives up and changes nothing.
constexpr int LockWaitMs = 30000;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// An empty callback counts as "carry on". A false return means the user cancelled, so callers have
// to act on the result.
bool report(const Backup::Progress &progress, int permille)
{
    return !progress || progress(permille);
}

// The program's tables, schema by schema.
QList<QPair<QString, QStringList>> programTables()
{
    // countRows() builds its "schema.table" keys from this list, so the keys in a manifest follow
    // it.
    return {{QString::fromLatin1(Server::MainSchema), Schema::mainTableNames()},
            {QString::fromLatin1(Server::LookupSchema), Schema::lookupTableNames()}};
}

// An identifier as pg_dump writes it: quoted when it has to be.
QString unquoted(const QString &name)
{
    // The outer quotes go first, then doubled quotes inside become single ones: "a""b" with its
    // quotes turns into a"b. The length test keeps a lone quote character from being taken for a
    // quoted name.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

// The columns of each table that the CREATE TABLE statements in `sql` (a
// schema as pg_restore prints it) make, by "schema.table".
QHash<QString, QSet<QString>> tableColumns(const QString &sql)
{
    // Multiline mode lets ^ match at each line start, and the lazy body stops at the first line
    // that begins with ");". A statement such as CREATE TABLE s.t, followed by its column lines,
    // gives "s", "t" and the lines between the parentheses.
    static const QRegularExpression table(
        QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?(\\S+?)\\.(\\S+) \\(\\n(.*?)^\\);"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    // One column a line, its name first; constraints are named by keyword.
    static const QRegularExpression column(QStringLiteral("^\\s+(\"(?:[^\"]|\"\")+\"|\\S+)\\s"),
                                           QRegularExpression::MultilineOption);
    QHash<QString, QSet<QString>> tables;
    for (auto it = table.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        // operator[] makes the entry even when no column line matches, so a table without columns
        // still counts as present.
        QSet<QString> &columns = tables[unquoted(t.captured(1)) + QLatin1Char('.') + unquoted(t.captured(2))];
        for (auto c = column.globalMatch(t.captured(3)); c.hasNext();) {
            const QString name = c.next().captured(1);
            // Compared before the quotes are taken off: a column really named "CONSTRAINT" is
            // printed in quotes and therefore kept, while the bare keyword that starts a table
            // constraint is dropped.
            if (name != QLatin1String("CONSTRAINT"))
                columns.insert(unquoted(name));
        }
    }
    return tables;
}

// What went wrong with a tool run that did not succeed, as a sentence that
// starts with `what` and ends with the tool's own text on a second line.
QString toolFailure(const QString &tool, const QString &what, const Shell::Run &run)
{
    // A missing tool gets findTool()'s message instead of `what`, because installing the package
    // is what helps then. Runs that finished or were cancelled share the exit code sentence below;
    // write() and restore() deal with a cancel before they call this.
    switch (run.outcome) {
    case Shell::Run::Outcome::NotFound: {
        QString error;
        findTool(tool, &error);
        return error;
    }
    case Shell::Run::Outcome::NotStarted:
        // `what` is joined on after arg() has filled in the tool, so a percent sign in a server
        // address or path inside it is not taken for a placeholder.
        return withText(what + QStringLiteral("程序 %1 无法启动。").arg(tool), run.errorText);
    case Shell::Run::Outcome::Crashed:
        return withText(what + QStringLiteral("程序 %1 意外终止。").arg(tool), run.errorText);
    case Shell::Run::Outcome::Finished:
    case Shell::Run::Outcome::Cancelled:
        break;
    }
    return withText(what + QStringLiteral("程序 %1 报告了错误(退出码 %2)。").arg(tool).arg(run.exitCode),
                    run.errorText);
}

// A connection of its own to the server, closed and removed with the object.
class OwnConnection {
public:
    // QSqlDatabase keeps connections in a registry by name, and adding a name twice replaces the
    // first. The random UUID keeps this connection apart from the program's own and from another
    // backup's.
    OwnConnection(const Server::Address &address, QString *error)
        : m_name(QStringLiteral("serverbackup-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        m_open = Server::open(m_name, address, QString::fromLatin1(Server::MainSchema), error);
    }
    // removeDatabase() must not run while a query or a QSqlDatabase copy still uses the
    // connection. Users therefore declare their QSqlQuery after this object, so that it is
    // destroyed first.
    ~OwnConnection()
    {
        if (m_open) {
            QSqlDatabase::database(m_name, false).close();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    bool isOpen() const { return m_open; }
    // The false argument stops Qt from reopening a connection that has dropped; a reopened one
    // would be a new session without the transaction and its snapshot.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

// Streams the dump into the zip in chunks, hashing the same bytes on the way, then adds the
// manifest. It expects manifest->files[0] to exist already as the dump's entry. On failure or
// cancel the half-written zip stays in the caller's temporary folder, which is deleted with it.
Backup::Result pack(const QString &zipWork, const QString &dumpPath, const QDateTime &taken,
                    const Backup::Progress &progress, Backup::Manifest *manifest, QString *error)
{
    QFile dump(dumpPath);
    if (!dump.open(QIODevice::ReadOnly)) {
        *error = withText(QStringLiteral("无法读取 pg_dump 写出的文件 %1。").arg(shown(dumpPath)), dump.errorString());
        return Backup::Result::Failed;
    }
    ZipFiles::Writer zip(zipWork, taken);
    const QString cannotWrite = QStringLiteral("无法写入备份文件:请检查文件夹能否写入、磁盘是否已满。");
    if (!zip.isOpen() || !zip.begin(QString::fromLatin1(DumpName))) {
        *error = withText(cannotWrite, ZipFiles::errorText());
        return Backup::Result::Failed;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // At least 1, so the division in the progress formula below can never be by zero.
    const qint64 total = std::max<qint64>(1, dump.size());
    qint64 done = 0;
    for (;;) {
        const QByteArray chunk = dump.read(ChunkBytes);
        // An empty chunk means either the end of the file or a read error; dump.error() after the
        // loop tells the two apart, so a failed read does not pass for a complete dump.
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
        if (!zip.write(chunk.constData(), chunk.size())) {
            *error = withText(cannotWrite, ZipFiles::errorText());
            return Backup::Result::Failed;
        }
        done += chunk.size();
        // Packing covers 500 to 950 permille. With a 4 MiB dump the first 1 MiB chunk gives 500 +
        // 450 / 4 = 612 in whole numbers. Capping done at total keeps the value at 950 or below.
        if (!report(progress, 500 + int(450 * std::min(done, total) / total)))
            return Backup::Result::Cancelled;
    }
    if (dump.error() != QFileDevice::NoError) {
        *error = withText(QStringLiteral("无法读取 pg_dump 写出的文件 %1。").arg(shown(dumpPath)), dump.errorString());
        return Backup::Result::Failed;
    }
    // The digest is known only after the last chunk, which is why the manifest comes second in the
    // zip. It covers the unpacked archive, so check() can compare it with what it unpacks.
    manifest->files[0].sha256 = hash.result().toHex();
    const QByteArray json = manifest->toJson();
    // The order matters: end() finishes the dump's entry before the manifest's begins, and close()
    // writes the zip's directory, without which the file cannot be opened. The first failing call
    // stops the chain.
    if (!zip.end() || !zip.begin(QString::fromLatin1(Backup::ManifestName)) || !zip.write(json.constData(), json.size())
        || !zip.end() || !zip.close()) {
        *error = withText(cannotWrite, ZipFiles::errorText());
        return Backup::Result::Failed;
    }
    return Backup::Result::Done;
}

} // namespace

QString findTool(const QString &name, QString *error)
{
    // `error` is written only when the tool is missing, so callers test the returned path and not
    // the text.
    const QString path = Shell::findProgram(name);
    if (path.isEmpty())
        *error = QStringLiteral("找不到 PostgreSQL 的程序 %1:请安装 PostgreSQL 的客户端程序"
                                "(Debian/Ubuntu 的软件包 postgresql-client),并确认 %1 所在的文件夹在 PATH 中。")
                     .arg(name);
    return path;
}

QHash<QString, QString> environmentFor(const Server::Address &address)
{
    // Empty parts are left out instead of being set to an empty string, so that the tools fall
    // back to their inherited variables or libpq's defaults.
    QHash<QString, QString> env;
    if (!address.host.isEmpty())
        env.insert(QStringLiteral("PGHOST"), address.host);
    if (address.port > 0)
        env.insert(QStringLiteral("PGPORT"), QString::number(address.port));
    if (!address.database.isEmpty())
        env.insert(QStringLiteral("PGDATABASE"), address.database);
    if (!address.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), address.user);
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("tandrelcrm"));
    return env;
}

// Stops at the first table that cannot be counted, with that table's name in `error`; the counts
// made so far stay in `rows`. Run inside a repeatable read transaction, as write() does, the
// counts all describe the same moment.
bool countRows(const QSqlDatabase &db, QMap<QString, qint64> *rows, QString *error)
{
    for (const auto &[schema, tables] : programTables()) {
        for (const QString &table : tables) {
            const QString name = schema + QLatin1Char('.') + table;
            QSqlQuery query(db);
            // The schema and table names are the program's own: none comes from outside.
            if (!query.exec(QStringLiteral("select count(*) from %1").arg(name)) || !query.next()) {
                *error = QStringLiteral("%1: %2").arg(name, query.lastError().text());
                return false;
            }
            rows->insert(name, query.value(0).toLongLong());
        }
    }
    return true;
}

Backup::Result write(const Server::Address &address, const QString &zipPath, const QString &programVersion,
                     const QDateTime &taken, const Backup::Progress &progress, QString *error,
                     Backup::Manifest *written)
{
    const QString pgDump = QStringLiteral("pg_dump");
    if (findTool(pgDump, error).isEmpty())
        return Backup::Result::Failed;
    const QString folder = QFileInfo(zipPath).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("文件夹 %1 不存在:请选择另一个文件夹。").arg(shown(folder));
        return Backup::Result::Failed;
    }
    // Made in the target's own folder so that the final rename stays within one file system, where
    // it need not copy. Its destructor removes the dump and any unfinished zip on every way out of
    // this function.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral(".tandrel-backup-XXXXXX")));
    if (!work.isValid()) {
        *error = withText(QStringLiteral("无法在文件夹 %1 中写入:请选择另一个文件夹,或请管理员给予写入权限。").arg(shown(folder)),
                          work.errorString());
        return Backup::Result::Failed;
    }
    const QString dumpPath = work.filePath(QString::fromLatin1(DumpName));

    Backup::Manifest manifest;
    manifest.programVersion = programVersion;
    manifest.schemaVersion = Backup::SchemaVersion;
    manifest.backend = QString::fromLatin1(Backend);
    manifest.taken = taken;
    // The other two fields are filled in later: the row counts by countRows() and the SHA-256 by
    // pack().
    manifest.files << Backup::FileEntry{QString::fromLatin1(DumpName), {}, {}};
    {
        // The rows are counted in the snapshot that pg_dump then archives,
        // which this transaction keeps until pg_dump is done.
        OwnConnection connection(address, error);
        if (!connection.isOpen())
            return Backup::Result::Failed;
        QSqlQuery query(connection.db());
        QString snapshot;
        // Repeatable read gives the transaction one snapshot for all its queries, and
        // pg_export_snapshot() returns a name under which pg_dump can adopt it. PostgreSQL honours
        // that name only while the exporting transaction is open, so the commit has to wait until
        // pg_dump has ended.
        if (!query.exec(QStringLiteral("start transaction isolation level repeatable read, read only"))
            || !query.exec(QStringLiteral("select pg_export_snapshot()")) || !query.next()) {
            *error = withText(QStringLiteral("PostgreSQL 服务器 %1 无法开始备份。").arg(address.shown()),
                              query.lastError().text());
            return Backup::Result::Failed;
        }
        snapshot = query.value(0).toString();
        QString why;
        if (!countRows(connection.db(), &manifest.files[0].rows, &why)) {
            *error = withText(QStringLiteral("无法清点 PostgreSQL 服务器 %1 上的记录。").arg(address.shown()), why);
            return Backup::Result::Failed;
        }
        if (!report(progress, 50))
            return Backup::Result::Cancelled;
        // --no-password makes pg_dump fail instead of prompting for a password that nobody could
        // type. The custom format is the one pg_restore can list and restore from, as check() and
        // restore() do.
        const QStringList arguments{QStringLiteral("--format=custom"),
                                    QStringLiteral("--no-password"),
                                    QStringLiteral("--schema=%1").arg(QLatin1String(Server::MainSchema)),
                                    QStringLiteral("--schema=%1").arg(QLatin1String(Server::LookupSchema)),
                                    QStringLiteral("--snapshot=") + snapshot,
                                    QStringLiteral("--file=") + dumpPath};
        // The callback is polled during the run with a fixed 250 permille; when it returns false
        // the run ends as Cancelled.
        const Shell::Run run = Shell::runProgram(pgDump, arguments, environmentFor(address),
                                                 [&progress] { return report(progress, 250); });
        // Releases the snapshot whatever became of pg_dump. The transaction was read only, so the
        // result of the commit does not affect the backup.
        query.exec(QStringLiteral("commit"));
        if (run.outcome == Shell::Run::Outcome::Cancelled)
            return Backup::Result::Cancelled;
        if (!run.succeeded()) {
            *error = toolFailure(pgDump, QStringLiteral("PostgreSQL 服务器 %1 的数据没有备份:").arg(address.shown()), run);
            return Backup::Result::Failed;
        }
    }
    if (!report(progress, 500))
        return Backup::Result::Cancelled;

    const QString zipWork = work.filePath(QStringLiteral("backup.zip"));
    const Backup::Result packed = pack(zipWork, dumpPath, taken, progress, &manifest, error);
    if (packed != Backup::Result::Done)
        return packed;
    // The last point at which a cancel is honoured: after the rename the backup exists under its
    // final name.
    if (!report(progress, 1000))
        return Backup::Result::Cancelled;
    // On POSIX systems rename() replaces an existing file in one step, so an older backup of that
    // name stays whole until the new one takes its place. QFile::rename() would refuse an existing
    // target.
    if (std::rename(QFile::encodeName(zipWork).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)),
                          QString::fromLocal8Bit(std::strerror(errno)));
        return Backup::Result::Failed;
    }
    // Filled only on success, with the counts and the digest included.
    if (written)
        *written = manifest;
    return Backup::Result::Done;
}

// The checks run from cheap to costly, and the first that fails decides the message. `checked` is
// assigned only after the last one, so a false return leaves it as it was.
bool check(const QString &zipPath, const QString &workFolder, Checked *checked, QString *error)
{
    const QString pgRestore = QStringLiteral("pg_restore");
    if (findTool(pgRestore, error).isEmpty())
        return false;
    const QString zipShown = shown(zipPath);
    ZipFiles::Reader zip(zipPath);
    Backup::Manifest manifest;
    if (!Backup::readManifest(zip, zipPath, &manifest, error))
        return false;
    QString why;
    if (manifest.backend != QLatin1String(Backend)) {
        *error = QStringLiteral("备份 %1 是本机数据库文件的备份,不能恢复到 PostgreSQL 服务器。").arg(zipShown);
        return false;
    }
    // The entry is needed in both places: the manifest holds the expected digest and the zip holds
    // the data.
    const Backup::FileEntry *entry = manifest.file(QString::fromLatin1(DumpName));
    if (!entry || !zip.has(QString::fromLatin1(DumpName))) {
        *error = QStringLiteral("备份 %1 不完整:其中没有服务器数据 %2。").arg(zipShown, QString::fromLatin1(DumpName));
        return false;
    }
    // Owned locally until everything has passed, so each early return below deletes the unpacked
    // archive again.
    auto folder = std::make_unique<QTemporaryDir>(QDir(workFolder).filePath(QStringLiteral(".tandrel-restore-XXXXXX")));
    if (!folder->isValid()) {
        *error = withText(QStringLiteral("无法在文件夹 %1 中写入恢复所需的文件:请检查它能否写入、磁盘是否已满。")
                              .arg(shown(workFolder)),
                          folder->errorString());
        return false;
    }
    const QString dump = folder->filePath(QString::fromLatin1(DumpName));
    QByteArray sha;
    // Unpacking and hashing happen in a single pass; the null second argument keeps the archive
    // out of memory.
    if (!zip.read(QString::fromLatin1(DumpName), nullptr, dump, &sha, &why)) {
        *error = withText(QStringLiteral("无法从备份 %1 中读出服务器数据:文件已经损坏或不完整,或磁盘已满。").arg(zipShown), why);
        return false;
    }
    if (sha != entry->sha256) {
        *error = QStringLiteral("备份 %1 中的服务器数据与备份时不同(校验值不符):它已经损坏或被改动过,不能恢复。").arg(zipShown);
        return false;
    }
    // pg_restore reads the archive's table of contents: an archive it cannot
    // read is refused here.
    const Shell::Run list = Shell::runProgram(pgRestore, {QStringLiteral("--list"), dump});
    if (!list.succeeded()) {
        *error = toolFailure(pgRestore, QStringLiteral("备份 %1 中的服务器数据无法读出:").arg(zipShown), list);
        return false;
    }
    // Every table and column the program uses must be there: the archive's
    // own CREATE TABLE statements tell its tables' columns.
    const Shell::Run schema = Shell::runProgram(pgRestore, {QStringLiteral("--schema-only"), QStringLiteral("--file=-"), dump});
    if (!schema.succeeded()) {
        *error = toolFailure(pgRestore, QStringLiteral("备份 %1 中的服务器数据无法读出:").arg(zipShown), schema);
        return false;
    }
    const QHash<QString, QSet<QString>> present = tableColumns(QString::fromUtf8(schema.output));
    // The flag tells columnsUsed() which set of tables to list: true for the main schema, false
    // for the lookup schema. Extra tables or columns in the archive are not looked at.
    for (const auto &[schemaName, mainData] : {qMakePair(QString::fromLatin1(Server::MainSchema), true),
                                               qMakePair(QString::fromLatin1(Server::LookupSchema), false)}) {
        for (const auto &[table, columns] : Backup::columnsUsed(mainData)) {
            const auto found = present.constFind(schemaName + QLatin1Char('.') + table);
            if (found == present.cend()) {
                *error = QStringLiteral("备份 %1 中的服务器数据缺少数据表 %2.%3:它不是本程序能打开的数据。")
                             .arg(zipShown, schemaName, table);
                return false;
            }
            for (const QString &column : columns) {
                if (!found->contains(column)) {
                    *error = QStringLiteral("备份 %1 中的服务器数据缺少数据表 %2.%3 的列 %4:它不是本程序能打开的数据。")
                                 .arg(zipShown, schemaName, table, column);
                    return false;
                }
            }
        }
    }
    checked->manifest = manifest;
    // `dump` is a path inside this folder, so the Checked must stay alive until restore() is done;
    // destroying it deletes the archive.
    checked->folder = std::move(folder);
    checked->dump = dump;
    return true;
}

// Relies on check() having passed for `checked` and verifies nothing about the archive again.
bool restore(const Checked &checked, const Server::Address &address, const Backup::Progress &progress,
             QString *error)
{
    const QString pgRestore = QStringLiteral("pg_restore");
    if (findTool(pgRestore, error).isEmpty())
        return false;
    QHash<QString, QString> env = environmentFor(address);
    // Added to the options the environment may already give.
    const QString options = qEnvironmentVariable("PGOPTIONS");
    env.insert(QStringLiteral("PGOPTIONS"),
               (options.isEmpty() ? QString() : options + QLatin1Char(' ')) + QStringLiteral("-c lock_timeout=%1").arg(LockWaitMs));
    // In one transaction: any error rolls all of it back. The objects go to
    // the user that restores them, who may differ from the one who backed up.
    // The database is named in a connection string of its own, so that no
    // name is ever read as one; the rest of the address comes from the
    // environment. Without a database pg_restore would only print its SQL.
    QString database = address.database;
    // Backslashes have to be doubled before quotes are escaped, or the backslash added for a quote
    // would itself be doubled and the quote would end the value. A database named o'b\c becomes
    // o\'b\\c.
    database.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    // --clean drops the objects before creating them again, and --if-exists keeps that from
    // failing on a server where some are absent, which matters because --exit-on-error would
    // otherwise end the restore there.
    const QStringList args{QStringLiteral("--single-transaction"),
                           QStringLiteral("--exit-on-error"),
                           QStringLiteral("--clean"),
                           QStringLiteral("--if-exists"),
                           QStringLiteral("--no-owner"),
                           QStringLiteral("--no-password"),
                           QStringLiteral("--dbname=dbname='%1'").arg(database),
                           checked.dump};
    const Shell::Run run =
        Shell::runProgram(pgRestore, args, env, [&progress] { return report(progress, 500); });
    // The bool result has no third value for a cancel, so it is reported as a failure with its own
    // text, unlike in write().
    if (run.outcome == Shell::Run::Outcome::Cancelled) {
        *error = QStringLiteral("恢复已取消,服务器 %1 上的数据保持不变。").arg(address.shown());
        return false;
    }
    if (!run.succeeded()) {
        *error = toolFailure(pgRestore, QStringLiteral("没有恢复任何数据,服务器 %1 上的数据保持不变。").arg(address.shown()),
                             run);
        return false;
    }
    return true;
}

} // namespace ServerBackup
