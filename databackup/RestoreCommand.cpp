/*
 * Puts the content of a backup zip in place of the stored data, leaving the replacement itself to
 * the last step. run() turns the command down when it cannot go ahead and asks for the file;
 * restoreFrom() takes a path and passes it to restoreOnServer() when the data is on a server. Both
 * routes keep one order: check the zip, count the present rows, ask the user, back up the present
 * data through backUpCurrent(), then replace. An empty path from backUpCurrent() stops the
 * restore. The busyWith test is in run() alone, so whoever calls restoreFrom() directly must make
 * it first.
 */
#include "databackup/RestoreCommand.h"

#include "backup/Backup.h"
#include "backup/ServerBackup.h"
#include "core/Clock.h"
#include "core/ModuleLoader.h"
#include "data/TData_in.h"
#include "databackup/BackupCommand.h"
#include "widgets/FileWindow.h"
#include "widgets/Msg.h"
#include "widgets/WorkProgress.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace RestoreCommand {

namespace {

// The lists the confirmation counts, as the user knows them.
const struct {
    // The stored name, used to look up both the count in the backup and the present one. The
    // caption is UTF-8 text, which is why it is read with fromUtf8() and the table name with
    // fromLatin1().
    const char *table;
    const char *caption;
} CountedTables[] = {
    {"atc1", "客户"}, {"atc2", "公司"}, {"vtv1", "销售活动"}, {"vtv2", "销售分析"},
    {"vtv3", "备忘录"}, {"vtv4", "产品"}, {"utm1", "员工"},
};

QString chooseFile(QWidget *parent, const QString &dataFolder)
{
    QFileDialog dialog(Msg::ownerFor(parent), QStringLiteral("恢复数据"));
    FileWindow::forOpening(dialog, QStringLiteral("restoreFileDialog"), {QStringLiteral("备份文件 (*.zip)")});
    dialog.setDirectory(BackupCommand::rememberedFolder(dataFolder));
    return FileWindow::choose(dialog);
}

// `current` counts the main data's tables by name; `where` names what is
// replaced.
QString confirmation(const Backup::Manifest &manifest, const QMap<QString, qint64> &current, const QString &where)
{
    // Builds a small table with tabs between the columns: 120 customers in the backup and 118 now
    // give the line "客户", 120, 118.
    QStringList lines;
    lines << QStringLiteral("备份时间:%1(程序版本 %2)")
                 .arg(manifest.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), manifest.programVersion);
    lines << QString() << QStringLiteral("\t备份中\t现有");
    for (const auto &t : CountedTables) {
        const QString table = QString::fromLatin1(t.table);
        // A table missing from `current` counts as 0 here, so its line is still shown.
        lines << QStringLiteral("%1\t%2\t%3")
                     .arg(QString::fromUtf8(t.caption))
                     .arg(manifest.mainRows(table))
                     .arg(current.value(table));
    }
    lines << QString()
          << QStringLiteral("恢复后%1现有的数据将被备份中的数据取代(现有的数据先备份至自动备份文件夹)。确定要恢复吗?")
                 .arg(where);
    return lines.join(QLatin1Char('\n'));
}

// Backs up the data there is now (`where`: on the server, or empty) into the
// automatic backups folder, with progress; the backup's path, or empty when
// it was cancelled or failed (the user has been told).
using WriteBackup = std::function<Backup::Result(const QString &path, const Backup::Progress &progress, QString *error)>;
// `write` is the one part that differs between the file route and the server route; the folder,
// the name, the progress window and the messages are shared. `nothingChanged` opens each failure
// message, so the user learns first that the data is as it was.
QString backUpCurrent(QWidget *parent, const Context &context, const QString &where, const QString &nothingChanged,
                      const WriteBackup &write)
{
    // mkpath() also succeeds when the folder is already there, so only a folder that cannot be
    // made ends the restore here.
    if (!QDir().mkpath(context.automaticFolder)) {
        Msg::warning(parent, nothingChanged
                                 + QStringLiteral("无法建立文件夹 %1,现有的数据无法先备份。")
                                       .arg(QDir::toNativeSeparators(context.automaticFolder)));
        return {};
    }
    // Named by the same rule as a backup the user takes. The path is returned so that the caller
    // can tell the user where the earlier data went.
    const QString before = QDir(context.automaticFolder).filePath(Backup::defaultName(Clock::now()));
    WorkProgress progress(parent, QStringLiteral("正在备份%1现有的数据 ...").arg(where));
    QString error;
    const Backup::Result backedUp = write(before, [&progress](int permille) { return progress.step(permille); }, &error);
    progress.dialog()->hide();
    if (backedUp == Backup::Result::Cancelled) {
        Msg::information(parent, QStringLiteral("恢复已取消,%1现有的数据保持不变。").arg(where));
        return {};
    }
    if (backedUp == Backup::Result::Failed) {
        Msg::warning(parent, nothingChanged + QStringLiteral("现有的数据无法先备份:") + error);
        return {};
    }
    return before;
}

// 恢复数据 on a server: the same steps with PostgreSQL's tools.
bool restoreOnServer(QWidget *parent, const Context &context, const QString &zipPath)
{
    TData_in *data = context.data;
    const Server::Address &server = data->server();
    const QString nothingChanged = QStringLiteral("没有恢复任何数据,服务器上现有的数据保持不变。\n");
    ServerBackup::Checked checked;
    QString error;
    // A zip that does not pass ends the command here, before the user is asked to confirm and
    // before the present data is backed up.
    if (!ServerBackup::check(zipPath, QDir::tempPath(), &checked, &error)) {
        Msg::warning(parent, nothingChanged + error);
        return false;
    }
    QMap<QString, qint64> counted;
    if (!ServerBackup::countRows(data->Con_data(), &counted, &error)) {
        Msg::warning(parent, QStringLiteral("无法清点服务器上现有的数据,没有恢复任何数据。\n%1").arg(error));
        return false;
    }
    QMap<QString, qint64> current;
    // The counted names carry their schema, while the confirmation looks tables up by bare name.
    // Only the main schema's tables are kept and the prefix is cut off: if the schema were "main",
    // "main.atc1" would become "atc1".
    const QString prefix = QLatin1String(Server::MainSchema) + QLatin1Char('.');
    for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
        if (it.key().startsWith(prefix))
            current.insert(it.key().mid(prefix.size()), it.value());
    }
    // Names the server, host, port and database in the question, so the user sees exactly which
    // data will be replaced. An empty host or a port of 0 is shown as the default.
    const QString where = QStringLiteral("PostgreSQL 服务器 %1(主机 %2,端口 %3,数据库 %4)上")
                              .arg(server.shown(), server.host.isEmpty() ? QStringLiteral("默认") : server.host,
                                   server.port > 0 ? QString::number(server.port) : QStringLiteral("默认"),
                                   server.database);
    if (!Msg::question(parent, QStringLiteral("恢复数据"), confirmation(checked.manifest, current, where)))
        return false;

    const QString before = backUpCurrent(parent, context, QStringLiteral("服务器上"), nothingChanged,
                                         [&](const QString &path, const Backup::Progress &progress, QString *why) {
                                             return ServerBackup::write(server, path,
                                                                        QString::fromLatin1(ModuleLoader::BuildVersion),
                                                                        Clock::now(), progress, why);
                                         });
    // Without a backup of the present data nothing is replaced; backUpCurrent() has already told
    // the user why.
    if (before.isEmpty())
        return false;
    // Declared outside the block so that the result outlives the progress window, which is gone
    // before the messages and the re-reading of the lists.
    bool restored = false;
    {
        WorkProgress progress(parent, QStringLiteral("正在恢复服务器上的数据 ..."));
        restored = ServerBackup::restore(checked, server, [&progress](int permille) { return progress.step(permille); },
                                         &error);
        progress.dialog()->hide();
    }
    if (!restored) {
        Msg::warning(parent, error);
        return false;
    }
    // Calling an empty std::function throws, so this optional callback is tested first. The lists
    // are re-read before the message, which then appears over the restored data.
    if (context.reshow)
        context.reshow();
    Msg::information(parent, QStringLiteral("服务器上的数据已从备份恢复(备份时间 %1)。\n恢复前的数据已备份至:\n%2")
                                 .arg(checked.manifest.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                      QDir::toNativeSeparators(before)));
    return true;
}

} // namespace

bool restoreFrom(QWidget *parent, const Context &context, const QString &zipPath)
{
    TData_in *data = context.data;
    if (data->onServer())
        return restoreOnServer(parent, context, zipPath);
    const QString nothingChanged = QStringLiteral("没有恢复任何数据,现有的数据保持不变。\n");
    // Filled by check() and then used twice: for the figures in the confirmation and as the source
    // that replace() works from.
    Restore::Checked checked;
    QString error;
    // The work folder given to check() is the one that holds the main database file, unlike the
    // server route, which passes the system's temporary folder.
    const QString workFolder = QFileInfo(TData_in::mainFile(context.dataFolder)).absolutePath();
    if (!Restore::check(zipPath, workFolder, context.passwords, &checked, &error)) {
        Msg::warning(parent, nothingChanged + error);
        return false;
    }
    QMap<QString, qint64> current;
    QStringList tables;
    for (const auto &t : CountedTables)
        tables << QString::fromLatin1(t.table);
    // Without these counts the confirmation could not show the present figures beside those of the
    // backup, so a failure ends the command.
    if (!Backup::countRows(data->Con_data(), tables, &current, &error)) {
        Msg::warning(parent, QStringLiteral("无法清点现有的数据,没有恢复任何数据。\n%1").arg(error));
        return false;
    }
    // The empty place name leaves the question without any mention of a server.
    if (!Msg::question(parent, QStringLiteral("恢复数据"), confirmation(checked.manifest, current, QString())))
        return false;

    // The data as it is now goes to the automatic backups first.
    const QString before = backUpCurrent(parent, context, QString(), nothingChanged,
                                         [&](const QString &path, const Backup::Progress &progress, QString *why) {
                                             return Backup::write({data->Con_data(), data->Con_c(), context.compress}, path,
                                                                  QString::fromLatin1(ModuleLoader::BuildVersion),
                                                                  Clock::now(), progress, why);
                                         });
    if (before.isEmpty())
        return false;
    // Works on the two open connections and is given the path of the backup just taken. The lists
    // are re-read after a failure as well as after success, so they do not go on showing rows read
    // before the attempt.
    if (!Restore::replace(checked, data->Con_data(), data->Con_c(), before, &error)) {
        Msg::warning(parent, error);
        if (context.reshow)
            context.reshow();
        return false;
    }
    if (context.reshow)
        context.reshow();
    Msg::information(parent, QStringLiteral("数据已从备份恢复(备份时间 %1)。\n恢复前的数据已备份至:\n%2")
                                 .arg(checked.manifest.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                      QDir::toNativeSeparators(before)));
    return true;
}

bool run(QWidget *parent, const Context &context)
{
    QString missing;
    // Only the server route needs the tool. Looking for it first spares the user choosing a file
    // that could not be restored.
    if (context.data->onServer() && ServerBackup::findTool(QStringLiteral("pg_restore"), &missing).isEmpty()) {
        Msg::warning(parent, QStringLiteral("无法恢复服务器上的数据。\n%1").arg(missing));
        return false;
    }
    // The callback is optional. The text it returns is put into the message, so it has to read as
    // the name of what is open.
    if (context.busyWith) {
        const QString busy = context.busyWith();
        if (!busy.isEmpty()) {
            Msg::information(parent, QStringLiteral("%1:请先完成或关闭它,再恢复数据。").arg(busy));
            return false;
        }
    }
    const QString path = chooseFile(parent, context.dataFolder);
    if (path.isEmpty())
        return false;
    // Kept before the restore starts, so the next file window opens here whether or not this one
    // succeeds.
    BackupCommand::rememberFolder(context.dataFolder, QFileInfo(path).absolutePath());
    return restoreFrom(parent, context, path);
}

} // namespace RestoreCommand
