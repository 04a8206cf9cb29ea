#pragma once

#include "backup/Restore.h"

#include <QString>
#include <functional>

class QWidget;
class TData_in;

// 系统 > 恢复数据: puts the contents of a backup zip in place of the two
// databases, after every check and the user's confirmation.
namespace RestoreCommand {

struct Context {
    TData_in *data = nullptr;
    QString dataFolder;          // holds Data/ and backup.ini
    QString automaticFolder;     // where the current data is backed up first
    Restore::Passwords passwords;
    bool compress = false;       // the backup of the current data deflates the files
    // What is open that writes (a dialog, a delete panel), as a sentence;
    // empty when nothing is.
    std::function<QString()> busyWith;
    // Re-reads every list and shows the customer list.
    std::function<void()> reshow;
};

// The whole command: refused while something that writes is open; asks for
// the zip, checks it, shows what it holds beside what is stored now, asks to
// confirm, backs up the current data, restores and re-reads the lists. True
// when the backup was restored.
bool run(QWidget *parent, const Context &context);

// The same after the file was chosen.
bool restoreFrom(QWidget *parent, const Context &context, const QString &zipPath);

} // namespace RestoreCommand
