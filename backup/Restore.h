#pragma once

#include "backup/Backup.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Restoring a backup written by Backup::write() over the two open SQLite
// databases. Everything is checked before anything stored changes; the
// files then take the backup's contents each in one transaction of SQLite's
// online backup, so that connections open on them, in this program or
// another, go on working on the restored data.
namespace Restore {

// A backup that passed every check, unpacked into a folder beside the
// databases (removed with it).
struct Checked {
    Backup::Manifest manifest;
    std::unique_ptr<QTemporaryDir> folder;
    QString mainCopy;
    QString lookupCopy;
};

struct Passwords {
    QString main;
    QString lookup;
};

// Unpacks the zip at `zipPath` into a folder in `workFolder` and checks it:
// a zip, with a manifest, of this program's backend and of a schema it
// opens, each database's SHA-256 as the manifest says, `pragma
// integrity_check` "ok", every table and column the program uses there, and
// each file's password check matching `passwords`. False with `error`
// saying which check failed (and the system's text on a second line); nothing
// stored changes either way.
bool check(const QString &zipPath, const QString &workFolder, const Passwords &passwords, Checked *checked,
           QString *error);

// Replaces the contents of the open databases `main` and `lookup` by the
// checked copies. `previous` is the backup of both taken just before (the
// restore takes one first): when the lookup file cannot be replaced after
// the main one was, the main one gets its contents back from there. False
// with `error`.
bool replace(const Checked &checked, const QSqlDatabase &main, const QSqlDatabase &lookup, const QString &previous,
             QString *error);

} // namespace Restore
