#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;
namespace ZipFiles {
class Reader;
}

// Backups of the two database files: one zip the user can carry, holding a
// consistent copy of each file, taken while the program runs and other
// programs may write, and a manifest that says what it holds. No widgets;
// errors go back to the caller as a sentence saying what happened, with the
// system's own text on a second line where there is one.
namespace Backup {

// The format of the database files this program writes and opens. A backup
// of a later format is refused on restore.
constexpr int SchemaVersion = 1;

// The manifest's name inside the zip.
extern const char *const ManifestName;

// One database file in a backup.
struct FileEntry {
    QString name;                 // Main_data.db, C_data.db
    QByteArray sha256;            // hex, of the file as stored in the zip
    QMap<QString, qint64> rows;   // table -> row count
};

struct Manifest {
    QString programVersion;
    int schemaVersion = 0;
    QString backend;  // "sqlite" or "postgresql"
    QDateTime taken;
    QList<FileEntry> files;

    QByteArray toJson() const;
    // False with `error` set when `json` is not a manifest.
    static bool fromJson(const QByteArray &json, Manifest *manifest, QString *error);
    const FileEntry *file(const QString &name) const;
    // The rows the backup holds of the main data's `table` (atc1, ...),
    // whether it is of the files or of a server.
    qint64 mainRows(const QString &table) const;
};

// The name a backup taken at `at` gets unless the user picks another.
QString defaultName(const QDateTime &at);

// How far the work has come, 0 to 1000; false: stop (the user cancelled).
using Progress = std::function<bool(int permille)>;

enum class Result { Done, Cancelled, Failed };

// The two open SQLite connections of the program, and how their files go
// into the zip.
struct Sources {
    QSqlDatabase main;
    QSqlDatabase lookup;
    // Deflated at the fastest level; otherwise stored as they are (a backup
    // then takes little more time than the copy itself).
    bool compress = false;
};

// Writes a backup of both databases to `zipPath`. Each file is read once,
// in a read transaction of its own in which the file itself holds what the
// transaction sees (its write-ahead log emptied first), and packed straight
// into the zip, hashed on the way; its rows are counted in the same
// transaction. Where another program keeps the log from being emptied, the
// file is copied through SQLite's online backup into a folder beside the zip
// first. The zip is written beside `zipPath` and renamed to it at the end.
// Cancelled or failed, nothing is left behind and an existing `zipPath` is
// untouched.
Result write(const Sources &sources, const QString &zipPath, const QString &programVersion, const QDateTime &taken,
             const Progress &progress, QString *error, Manifest *written = nullptr);

// The backups in `folder` whose names are those defaultName() gives, newest
// first.
QStringList backupsIn(const QString &folder);
// Removes all but the newest `keep` of them. False with `error` naming the
// file that could not be removed.
bool keepNewest(const QString &folder, int keep, QString *error);

// The SQLite handle behind a connection of Qt's SQLite driver; nullptr for
// any other.
sqlite3 *sqliteOf(const QSqlDatabase &db);

// Whether `folder` still lacks a backup taken on `day` (by its name).
bool dueOn(const QString &folder, const QDate &day);

// Row counts per table of an open SQLite connection, for the tables in
// `tables`; false with `error` set on failure.
bool countRows(const QSqlDatabase &db, const QStringList &tables, QMap<QString, qint64> *rows, QString *error);

// The tables the program reads and writes in the main data (`mainData`) or
// in the lookup lists, each with the columns it uses: a backup to restore
// must hold them all.
QList<QPair<QString, QStringList>> columnsUsed(bool mainData);

// `sentence`, then the system's own text on a line of its own (when there is one).
QString withText(const QString &sentence, const QString &systemText);

// Reads the manifest of the backup zip `zip` (opened from `zipPath`): false
// with `error` when the file is no zip, holds no manifest that can be read, or
// was written by a newer program.
bool readManifest(ZipFiles::Reader &zip, const QString &zipPath, Manifest *manifest, QString *error);

} // namespace Backup
