#pragma once

#include <QString>

class QWidget;
class TData_in;

// 系统 > 备份数据: a backup of both databases into a zip the user picks.
namespace BackupCommand {

// The folder the file window opens in: the one last chosen, kept in
// `dataFolder`'s backup.ini; at first the user's documents.
QString rememberedFolder(const QString &dataFolder);
void rememberFolder(const QString &dataFolder, const QString &folder);

// Asks for the file (Tandrel-备份-<time>.zip in the remembered folder),
// writes the backup with a progress window that can cancel and says what came
// of it. `compress`: the database files are deflated in the zip (setting
// backup/compress). True when the backup was written.
bool run(QWidget *parent, TData_in *data, const QString &dataFolder, bool compress);

// Writes the backup to `zipPath` with the progress window and says what came
// of it (the part of run() after the file is chosen).
bool writeTo(QWidget *parent, TData_in *data, const QString &zipPath, bool compress);

} // namespace BackupCommand
