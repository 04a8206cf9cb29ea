/*
 * Restores in two steps: check() tests a backup zip on unpacked copies, and replace() writes those
 * copies over the open databases. check() reads the manifest first, then unpacks, hashes and
 * inspects one database after the other, and fills Checked at the very end. replace() needs that
 * Checked alive, since its temporary folder holds the copies. It writes the main database before
 * the lookup one; if the second fails, it turns to the earlier backup to put the first back.
 */
#include "backup/Restore.h"

#include "backup/ZipFiles.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace Restore {

namespace {

using Backup::withText;

// Closes its connection on every way out of a function. SQLite normally gives a handle even when
// opening fails, which is why message() can be asked right after a failed open.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

// Runs one statement and hands each result row to `row`. A statement without rows still counts as
// success, so callers must look at what they collected.
bool query(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

QString text(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
}

// The checks of one unpacked database file; empty when it passes them all.
QString checkFile(const QString &path, const QString &name, bool isMain, const QString &password)
{
    Handle h;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return withText(QStringLiteral("备份中的 %1 无法打开。").arg(name), h.message());
    QString integrity;
    if (!query(h.db, "pragma integrity_check", [&](sqlite3_stmt *s) {
            if (integrity.isEmpty())
                integrity = text(s, 0);
        })
        || integrity != QLatin1String("ok")) {
        return withText(QStringLiteral("备份中的 %1 已经损坏(完整性检查没有通过)。").arg(name),
                        integrity.isEmpty() ? h.message() : integrity);
    }
    // Every table and column the program reads and writes.
    QList<QPair<QString, QStringList>> needed = Backup::columnsUsed(isMain);
    needed << qMakePair(QStringLiteral("tandrel_info"), QStringList{QStringLiteral("name"), QStringLiteral("value")});
    for (const auto &[table, columns] : needed) {
        // Column 1 of table_info is the column's name. A missing table gives no rows, so the set
        // stays empty and the first needed column is reported as lacking.
        QSet<QString> present;
        // The table names are the schema's own: none comes from outside.
        query(h.db, QStringLiteral("pragma table_info(%1)").arg(table).toUtf8(),
              [&](sqlite3_stmt *s) { present.insert(text(s, 1)); });
        for (const QString &column : columns) {
            if (!present.contains(column))
                return QStringLiteral("备份中的 %1 缺少数据表 %2 的列 %3:它不是本程序能打开的数据库。")
                    .arg(name, table, column);
        }
    }
    QByteArray salt;
    QString check;
    query(h.db, "select name, value from tandrel_info", [&](sqlite3_stmt *s) {
        if (text(s, 0) == QLatin1String("password_salt"))
            salt = QByteArray::fromHex(text(s, 1).toLatin1());
        else if (text(s, 0) == QLatin1String("password_check"))
            check = text(s, 1);
    });
    QString why;
    const QString computed = Schema::passwordCheck(password, salt, &why);
    if (computed.isEmpty())
        return withText(QStringLiteral("程序无法计算数据库密码的校验值。"), why);
    // A file without a password_check row is refused just like one whose value differs.
    if (check.isEmpty() || computed != check)
        return QStringLiteral("备份中的 %1 的密码与本程序设置中的密码不同:请在设置中填入备份时的密码后再恢复。").arg(name);
    return {};
}

// Copies all of `from` into `to` in one transaction of the destination.
bool copyAll(sqlite3 *to, sqlite3 *from, QString *error)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(to));
        return false;
    }
    int rc;
    int tries = 0;
    // Another program's write is waited for a while.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // Each retry sleeps 20 ms and the 251st busy answer ends the loop, so the sleeps add up to
        // 250 x 20 ms = 5 s. rc then still holds the busy code, which is reported as the failure
        // below.
        if (++tries > 250)
            break;
        sqlite3_sleep(20);
    }
    // Needed after a failure as well: it frees the backup object and rolls back an unfinished
    // write to the destination.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

bool copyFile(sqlite3 *to, const QString &fromPath, QString *error)
{
    Handle from;
    if (sqlite3_open_v2(QFile::encodeName(fromPath).constData(), &from.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = from.message();
        return false;
    }
    return copyAll(to, from.db, error);
}

} // namespace

bool check(const QString &zipPath, const QString &workFolder, const Passwords &passwords, Checked *checked,
           QString *error)
{
    const QString shown = QDir::toNativeSeparators(zipPath);
    ZipFiles::Reader zip(zipPath);
    Backup::Manifest manifest;
    if (!Backup::readManifest(zip, zipPath, &manifest, error))
        return false;
    QString why;
    if (manifest.backend != QLatin1String("sqlite")) {
        *error = QStringLiteral("备份 %1 是 PostgreSQL 服务器的备份,不能恢复到本机的数据库文件。").arg(shown);
        return false;
    }
    // Held locally until all checks pass, so each early return below deletes the folder with
    // whatever was unpacked.
    auto folder = std::make_unique<QTemporaryDir>(QDir(workFolder).filePath(QStringLiteral(".tandrel-restore-XXXXXX")));
    if (!folder->isValid()) {
        *error = withText(QStringLiteral("无法在文件夹 %1 中写入恢复所需的文件:请检查它能否写入、磁盘是否已满。")
                              .arg(QDir::toNativeSeparators(workFolder)),
                          folder->errorString());
        return false;
    }
    // The order counts: copies[0] is taken as the main database and copies[1] as the lookup one at
    // the end.
    const struct {
        QString name;
        bool isMain;
        QString password;
    } files[] = {{QStringLiteral("Main_data.db"), true, passwords.main},
                 {QStringLiteral("C_data.db"), false, passwords.lookup}};
    QStringList copies;
    for (const auto &f : files) {
        const Backup::FileEntry *entry = manifest.file(f.name);
        if (!entry || !zip.has(f.name)) {
            *error = QStringLiteral("备份 %1 不完整:其中没有数据库 %2。").arg(shown, f.name);
            return false;
        }
        const QString copy = folder->filePath(f.name);
        QByteArray sha;
        if (!zip.read(f.name, nullptr, copy, &sha, &why)) {
            *error = withText(QStringLiteral("无法从备份 %1 中读出数据库 %2:文件已经损坏或不完整,或磁盘已满。").arg(shown, f.name),
                              why);
            return false;
        }
        // A copy that does not match the manifest's hash never reaches SQLite.
        if (sha != entry->sha256) {
            *error = QStringLiteral("备份 %1 中的数据库 %2 与备份时不同(校验值不符):它已经损坏或被改动过,不能恢复。")
                         .arg(shown, f.name);
            return false;
        }
        const QString problem = checkFile(copy, f.name, f.isMain, f.password);
        if (!problem.isEmpty()) {
            *error = problem;
            return false;
        }
        copies << copy;
    }
    checked->manifest = manifest;
    checked->folder = std::move(folder);
    checked->mainCopy = copies[0];
    checked->lookupCopy = copies[1];
    return true;
}

bool replace(const Checked &checked, const QSqlDatabase &main, const QSqlDatabase &lookup, const QString &previous,
             QString *error)
{
    sqlite3 *mainDb = Backup::sqliteOf(main);
    sqlite3 *lookupDb = Backup::sqliteOf(lookup);
    if (!mainDb || !lookupDb || !checked.folder) {
        *error = QStringLiteral("数据库没有打开。");
        return false;
    }
    QString why;
    // A failure here ends the restore before the lookup database is touched.
    if (!copyFile(mainDb, checked.mainCopy, &why)) {
        *error = withText(QStringLiteral("无法恢复数据库 Main_data.db,原有的数据保持不变。"), why);
        return false;
    }
    if (copyFile(lookupDb, checked.lookupCopy, &why))
        return true;
    // The main file gets back what it held, from the backup taken before.
    const QString name = QStringLiteral("Main_data.db");
    // Named apart from mainCopy, which lies in the same folder.
    const QString back = checked.folder->filePath(QStringLiteral("previous-Main_data.db"));
    QString backWhy;
    ZipFiles::Reader zip(previous);
    // Each step needs the one before, so the first failure stops the chain. `why` keeps the lookup
    // error and backWhy the one from putting the main data back, so the message can show both;
    // when the zip does not open, backWhy is still empty and ZipFiles::errorText() stands in.
    if (!zip.isOpen() || !zip.read(name, nullptr, back, nullptr, &backWhy) || !copyFile(mainDb, back, &backWhy)) {
        *error = withText(QStringLiteral("无法恢复数据库 C_data.db,也无法复原 Main_data.db:"
                                         "请用备份 %1 再恢复一次。")
                              .arg(QDir::toNativeSeparators(previous)),
                          why + QLatin1Char('\n') + (backWhy.isEmpty() ? ZipFiles::errorText() : backWhy));
        return false;
    }
    *error = withText(QStringLiteral("无法恢复数据库 C_data.db,原有的数据保持不变。"), why);
    // Also false when the main database was put back: neither file then holds the backup's data.
    return false;
}

} // namespace Restore
