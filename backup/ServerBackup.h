#pragma once

#include "backup/Backup.h"
#include "data/Server.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Backups of the office's data on a PostgreSQL server: pg_dump's archive of
// the two schemas (custom format) in the same kind of zip as the files'
// backups, with a manifest that counts the rows of each table and holds the
// archive's SHA-256; restored by pg_restore in one transaction.
//
// The tools are PostgreSQL's own (Debian postgresql-client), found on the
// PATH and started through core/Shell. They connect as the program does:
// the address goes to them in PGHOST, PGPORT, PGDATABASE and PGUSER, and the
// password they take, as libpq always does, from PGPASSWORD or the password
// file in the program's environment; it is never on a command line.
namespace ServerBackup {

// The archive's name inside the zip.
extern const char *const DumpName;

// The full path of PostgreSQL's tool `name` (pg_dump, pg_restore) on the
// PATH; empty with `error` naming the tool and the package to install.
QString findTool(const QString &name, QString *error);

// Writes a backup of the two schemas on the server at `address` to
// `zipPath`. The rows are counted in the same snapshot of the data that
// pg_dump archives. The zip is written beside `zipPath` and renamed to it at
// the end; cancelled or failed, nothing is left behind. The progress only
// moves between the steps (pg_dump does not say how far it is), but cancel
// ends pg_dump at once.
Backup::Result write(const Server::Address &address, const QString &zipPath, const QString &programVersion,
                     const QDateTime &taken, const Backup::Progress &progress, QString *error,
                     Backup::Manifest *written = nullptr);

// A server backup that passed every check, its archive unpacked into a
// temporary folder.
struct Checked {
    Backup::Manifest manifest;
    std::unique_ptr<QTemporaryDir> folder;
    QString dump;
};

// Unpacks the zip at `zipPath` into a folder in `workFolder` and checks it:
// a zip with a manifest, of a server, of a schema this program opens, the
// archive's SHA-256 as the manifest says, an archive pg_restore reads, and
// every table the program uses in it. False with `error` saying which check
// failed; nothing on the server changes either way.
bool check(const QString &zipPath, const QString &workFolder, Checked *checked, QString *error);

// Replaces the two schemas on the server at `address` by the checked
// archive's, with pg_restore in a single transaction: when anything fails
// nothing on the server has changed, and `error` holds pg_restore's own text
// on its second line.
bool restore(const Checked &checked, const Server::Address &address, const Backup::Progress &progress,
             QString *error);

// Row counts of the program's tables on the server, by "schema.table", as
// the manifest holds them.
bool countRows(const QSqlDatabase &db, QMap<QString, qint64> *rows, QString *error);

// The environment that points PostgreSQL's tools at `address` (what the
// address leaves empty they take from their own environment, as the program
// does).
QHash<QString, QString> environmentFor(const Server::Address &address);

} // namespace ServerBackup
