// The backup steps: 备份数据 of both database files into a zip, beside
// SQLite's own online backup copying the same files to plain files; and
// 恢复数据 of that zip as the command does it (its checks, the backup of the
// data there is now, the replacing), beside what SQLite itself needs for the
// same job: its online backup of the current files plus its online restore
// of the backup's files, with nothing else.
#include "bench/BenchSteps.h"

#include "app/Forms.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "core/ModuleLoader.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr double BackupFactor = 1.5;

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Copies the database at `from` into the one at `to` in one step of
// SQLite's online backup; false with the reason printed.
bool sqliteCopy(const QString &from, const QString &to)
{
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
              && sqlite3_open_v2(QFile::encodeName(to).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(target, 10000);
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    if (!ok)
        std::fprintf(stderr, "SQLite backup %s -> %s: %s\n", qPrintable(from), qPrintable(to),
                     target ? sqlite3_errmsg(target) : "cannot open");
    sqlite3_close(source);
    sqlite3_close(target);
    return ok;
}

} // namespace

void BenchSteps::measureBackup()
{
    const QString backupStep = QStringLiteral("backup: both databases into a zip");
    const QString restoreStep = QStringLiteral("backup: restore both databases from the zip");
    if (!wanted(backupStep) && !wanted(restoreStep))
        return;
    TData_in *d = m_forms->Data_in;
    const QString mainFile = TData_in::mainFile(m_folder);
    const QString lookupFile = TData_in::lookupFile(m_folder);
    QTemporaryDir dir(m_folder + QStringLiteral("/backup-XXXXXX"));
    const QString mainCopy = dir.filePath(QStringLiteral("Main_data.db"));
    const QString lookupCopy = dir.filePath(QStringLiteral("C_data.db"));
    const QString zip = dir.filePath(QStringLiteral("backup.zip"));
    // SQLite's own backup of the same files to plain files; kept for the
    // restore's baseline.
    QElapsedTimer timer;
    timer.start();
    sqliteCopy(mainFile, mainCopy);
    sqliteCopy(lookupFile, lookupCopy);
    const double ownBackup = msSince(timer);

    QString error;
    timer.restart();
    const Backup::Result written = Backup::write({d->Con_data(), d->Con_c(), m_settings->backupCompressed()}, zip, QString::fromLatin1(ModuleLoader::BuildVersion),
                                                 QDateTime::currentDateTime(), {}, &error);
    const double backupMs = msSince(timer);
    const QString baseline = QStringLiteral("SQLite online backup");
    if (written != Backup::Result::Done) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(backupStep), qPrintable(error));
        addResult(backupStep, -1, baseline, ownBackup, BackupFactor * ownBackup);
        return;
    }
    if (wanted(backupStep))
        addResult(backupStep, backupMs, baseline, ownBackup, BackupFactor * ownBackup);

    if (!wanted(restoreStep))
        return;
    // Both put the same contents back; SQLite's part also needs the copy of
    // the current files taken above.
    timer.restart();
    sqliteCopy(mainCopy, mainFile);
    sqliteCopy(lookupCopy, lookupFile);
    const double ownRestore = ownBackup + msSince(timer);
    const QString restoreBaseline = QStringLiteral("SQLite online backup of the current files + online restore");

    const QString before = dir.filePath(QStringLiteral("before.zip"));
    timer.restart();
    Restore::Checked checked;
    const bool restored = Restore::check(zip, dir.path(), {m_settings->mainPassword(), m_settings->lookupPassword()},
                                         &checked, &error)
                          && Backup::write({d->Con_data(), d->Con_c(), m_settings->backupCompressed()}, before,
                                           QString::fromLatin1(ModuleLoader::BuildVersion), QDateTime::currentDateTime(),
                                           {}, &error) == Backup::Result::Done
                          && Restore::replace(checked, d->Con_data(), d->Con_c(), before, &error);
    const double restoreMs = msSince(timer);
    if (!restored)
        std::fprintf(stderr, "%s: %s\n", qPrintable(restoreStep), qPrintable(error));
    addResult(restoreStep, restored ? restoreMs : -1, restoreBaseline, ownRestore, BackupFactor * ownRestore);
}
