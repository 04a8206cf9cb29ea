#include "backup/Backup.h"

#include "backup/ZipFiles.h"
#include "data/Schema.h"
#include "data/Server.h"
#include "data/SqliteKeys.h"

#include <QCryptographicHash>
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

const char *const ManifestName = "manifest.json";

namespace {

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
    const Progress &progress;
    int from;
    int to;
    bool at(qint64 done, qint64 total) const
    {
        const int permille = total > 0 ? from + int((to - from) * std::min(done, total) / total) : from;
        return !progress || progress(permille);
    }
};

struct Copy {
    QString name;     // in the zip
    QString path;     // the copy on disk
    QStringList tables;
    sqlite3 *source = nullptr;
};

bool countRowsRaw(sqlite3 *db, const QStringList &tables, QMap<QString, qint64> *rows, QString *error)
{
    for (const QString &table : tables) {
        // The table names are the schema's own: none comes from outside.
        const QByteArray sql = QStringLiteral("select count(*) from %1").arg(table).toUtf8();
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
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
    if (rc != SQLITE_OK) {
        *error = withText(QStringLiteral("无法写入数据库的副本 %1。").arg(shown(copy.path)),
                          QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc)));
        closeTarget();
        return Result::Failed;
    }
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
        rc = sqlite3_backup_step(backup, restarts >= RestartsBeforeOneStep ? -1 : PagesPerStep);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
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
    const int finished = sqlite3_backup_finish(backup);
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
    if (!countRowsRaw(target, copy.tables, rows, &why)) {
        *error = withText(QStringLiteral("无法清点数据库 %1 副本中的记录。").arg(copy.name), why);
        closeTarget();
        return Result::Failed;
    }
    closeTarget();
    return Result::Done;
}

// Packs the file at `path` as `name`, hashing it on the way.
Result packFile(ZipFiles::Writer &zip, const QString &name, const QString &path, const Span &span, QByteArray *sha256,
                QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = withText(QStringLiteral("无法读取数据库的副本 %1。").arg(shown(path)), file.errorString());
        return Result::Failed;
    }
    if (!zip.begin(name)) {
        *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
        return Result::Failed;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint64 total = file.size();
    qint64 done = 0;
    QByteArray chunk;
    for (;;) {
        chunk = file.read(ChunkBytes);
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
        if (!zip.write(chunk.constData(), chunk.size())) {
            *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
            return Result::Failed;
        }
        done += chunk.size();
        if (!span.at(done, total))
            return Result::Cancelled;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = withText(QStringLiteral("无法读取数据库的副本 %1。").arg(shown(path)), file.errorString());
        return Result::Failed;
    }
    if (!zip.end()) {
        *error = withText(QStringLiteral("无法在备份文件中写入 %1。").arg(name), ZipFiles::errorText());
        return Result::Failed;
    }
    *sha256 = hash.result().toHex();
    return Result::Done;
}

} // namespace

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
    Manifest m;
    m.programVersion = root.value(QStringLiteral("program_version")).toString();
    m.schemaVersion = root.value(QStringLiteral("schema_version")).toInt();
    m.backend = root.value(QStringLiteral("backend")).toString();
    m.taken = QDateTime::fromString(root.value(QStringLiteral("taken")).toString(), Qt::ISODate);
    const QJsonValue files = root.value(QStringLiteral("files"));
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
        if (f.name.isEmpty() || f.sha256.size() != 64) {
            *error = QStringLiteral("files");
            return false;
        }
        m.files << f;
    }
    *manifest = m;
    return true;
}

const FileEntry *Manifest::file(const QString &name) const
{
    for (const FileEntry &f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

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

QString defaultName(const QDateTime &at)
{
    return QStringLiteral("Tandrel-备份-%1.zip").arg(at.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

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
    // Copying takes the first half of the way, packing the second.
    for (int i = 0; i < copies.size(); ++i) {
        const Copy &copy = copies[i];
        if (!copy.source) {
            *error = QStringLiteral("数据库 %1 没有打开。").arg(copy.name);
            return Result::Failed;
        }
        FileEntry entry;
        entry.name = copy.name;
        const Result copied = copyDatabase(copy, Span{progress, i * 250, (i + 1) * 250}, &entry.rows, error);
        if (copied != Result::Done)
            return copied;
        manifest.files << entry;
    }

    const QString zipWork = work.filePath(QStringLiteral("backup.zip"));
    {
        ZipFiles::Writer zip(zipWork, taken);
        if (!zip.isOpen()) {
            *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)), ZipFiles::errorText());
            return Result::Failed;
        }
        for (int i = 0; i < copies.size(); ++i) {
            const Result packed = packFile(zip, copies[i].name, copies[i].path,
                                           Span{progress, 500 + i * 240, 500 + (i + 1) * 240},
                                           &manifest.files[i].sha256, error);
            if (packed != Result::Done)
                return packed;
        }
        const QByteArray json = manifest.toJson();
        if (!zip.begin(QString::fromLatin1(ManifestName)) || !zip.write(json.constData(), json.size()) || !zip.end()
            || !zip.close()) {
            *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)), ZipFiles::errorText());
            return Result::Failed;
        }
    }
    if (progress && !progress(1000))
        return Result::Cancelled;
    // The finished zip takes the chosen name in one step.
    if (std::rename(QFile::encodeName(zipWork).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        *error = withText(QStringLiteral("无法写入备份文件 %1。").arg(shown(zipPath)),
                          QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    if (written)
        *written = manifest;
    return Result::Done;
}

QStringList backupsIn(const QString &folder)
{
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
    const QString prefix = defaultName(QDateTime(day, QTime(0, 0))).left(QStringLiteral("Tandrel-备份-yyyyMMdd").size());
    for (const QString &name : backupsIn(folder)) {
        if (name.startsWith(prefix))
            return false;
    }
    return true;
}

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
