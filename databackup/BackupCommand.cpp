/*
 * Asks the user for a zip file and writes a backup into it, by the server route or the file route
 * as the data object reports. run() makes sure pg_dump is there when a server is used, takes a
 * path from the file window, remembers its folder in an ini file and hands over to writeTo().
 * writeTo() opens no file window, so it also serves a caller that already has a path.
 * RestoreCommand uses the same remembered folder for its own file window.
 */
#include "databackup/BackupCommand.h"

#include "backup/Backup.h"
#include "backup/ServerBackup.h"
#include "core/Clock.h"
#include "core/ModuleLoader.h"
#include "data/TData_in.h"
#include "widgets/FileWindow.h"
#include "widgets/Msg.h"
#include "widgets/WorkProgress.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace BackupCommand {

namespace {

const char *const ZipFilter = "备份文件 (*.zip)";
const char *const FolderKey = "backup/last_folder";

QString settingsFile(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("backup.ini"));
}

QString chooseFile(QWidget *parent, const QString &dataFolder)
{
    QFileDialog dialog(Msg::ownerFor(parent), QStringLiteral("备份数据"));
    FileWindow::forSaving(dialog, QStringLiteral("backupFileDialog"), {QString::fromUtf8(ZipFilter)}, QStringLiteral("zip"));
    dialog.setDirectory(rememberedFolder(dataFolder));
    dialog.selectFile(Backup::defaultName(Clock::now()));
    QString path = FileWindow::choose(dialog);
    if (path.isEmpty())
        return {};
    // The ending is compared in lower case, so "data.ZIP" stays as it is while "data.bak" becomes
    // "data.bak.zip".
    if (QFileInfo(path).suffix().toLower() != QLatin1String("zip"))
        path += QStringLiteral(".zip");
    return path;
}

} // namespace

QString rememberedFolder(const QString &dataFolder)
{
    const QSettings ini(settingsFile(dataFolder), QSettings::IniFormat);
    const QString folder = ini.value(QLatin1String(FolderKey)).toString();
    // A folder that has been deleted since, or sits on a drive no longer there, fails isDir(), and
    // the documents folder takes its place.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberFolder(const QString &dataFolder, const QString &folder)
{
    QSettings ini(settingsFile(dataFolder), QSettings::IniFormat);
    ini.setValue(QLatin1String(FolderKey), folder);
}

bool writeTo(QWidget *parent, TData_in *data, const QString &zipPath, bool compress)
{
    WorkProgress progress(parent, QStringLiteral("正在备份数据至 %1 ...").arg(QFileInfo(zipPath).fileName()));
    QString error;
    Backup::Manifest manifest;
    const QString version = QString::fromLatin1(ModuleLoader::BuildVersion);
    // Progress is counted in thousandths, so 500 is half way. What step() returns goes back to the
    // writer.
    const Backup::Progress step = [&progress](int permille) { return progress.step(permille); };
    const Backup::Result result =
        data->onServer()
            ? ServerBackup::write(data->server(), zipPath, version, Clock::now(), step, &error, &manifest)
            : Backup::write({data->Con_data(), data->Con_c(), compress}, zipPath, version, Clock::now(), step, &error, &manifest);
    // `progress` lives until the function returns, so its window is hidden by hand before the
    // messages below open.
    progress.dialog()->hide();
    switch (result) {
    case Backup::Result::Done: {
        const qint64 customers = manifest.mainRows(QStringLiteral("atc1"));
        Msg::information(parent, QStringLiteral("数据已备份至:\n%1\n(共 %2 位客户)")
                                     .arg(QDir::toNativeSeparators(zipPath))
                                     .arg(customers));
        return true;
    }
    case Backup::Result::Cancelled:
        Msg::information(parent, QStringLiteral("备份已取消,没有写入任何文件。"));
        return false;
    case Backup::Result::Failed:
        Msg::warning(parent, QStringLiteral("备份没有完成,没有写入任何文件。请检查文件夹能否写入、磁盘是否已满,再备份一次。\n%1")
                                 .arg(error));
        return false;
    }
    return false;
}

bool run(QWidget *parent, TData_in *data, const QString &dataFolder, bool compress)
{
    // Without PostgreSQL's tool nothing is asked.
    QString missing;
    if (data->onServer() && ServerBackup::findTool(QStringLiteral("pg_dump"), &missing).isEmpty()) {
        Msg::warning(parent, QStringLiteral("无法备份服务器上的数据。\n%1").arg(missing));
        return false;
    }
    const QString path = chooseFile(parent, dataFolder);
    if (path.isEmpty())
        return false;
    // Remembered before anything is written, so the folder is kept even when the backup is then
    // cancelled or fails.
    rememberFolder(dataFolder, QFileInfo(path).absolutePath());
    return writeTo(parent, data, path, compress);
}

} // namespace BackupCommand
