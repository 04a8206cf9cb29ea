/*
 * Derives the program's folders from what is on disk and resolves relative file names against
 * them. forProgram() only returns its finding; it takes effect when passed to setCurrent(). find()
 * and programFile() ask current() on each call, so a changed setting applies at once.
 */
#include "core/Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>
#include <unistd.h>

namespace Places {

namespace {

// The optional tells "nothing set yet" apart from a stored set of folders, which lets current()
// fall back to its defaults.
std::optional<Folders> &stored()
{
    static std::optional<Folders> value;
    return value;
}

// The install rules' folders, relative to the program's (made by CMakeLists.txt).
QString installedFolder(const QString &programFolder, const char *relative)
{
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(QString::fromUtf8(relative)));
}

bool writable(const QString &folder)
{
    // Creating a file in a folder takes both write and search permission, hence the two flags.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return QDir(QStandardPaths::writableLocation(location)).filePath(QStringLiteral("tandrelcrm"));
}

} // namespace

bool installedAround(const QString &programFolder)
{
    return QFileInfo(QDir(installedFolder(programFolder, TANDREL_SHIPPED_FROM_BIN)).filePath(QStringLiteral("Rop")))
        .isDir();
}

Folders forProgram(const QString &programFolder)
{
    Folders f;
    f.program = QDir::cleanPath(QDir(programFolder).absolutePath());
    // A Data folder settles the matter alone, even where nothing can be written. Without one,
    // being writable is not enough: an administrator can write to an installed bin folder too, and
    // installedAround() keeps that from counting as portable.
    const bool portable = QFileInfo(QDir(f.program).filePath(QStringLiteral("Data"))).isDir()
        || (writable(f.program) && !installedAround(f.program));
    if (portable) {
        f.layout = Layout::Portable;
        f.settings = f.data = f.shipped = f.modules = f.program;
        return f;
    }
    f.layout = Layout::Installed;
    f.settings = userFolder(QStandardPaths::GenericConfigLocation);
    f.data = userFolder(QStandardPaths::GenericDataLocation);
    f.shipped = installedFolder(f.program, TANDREL_SHIPPED_FROM_BIN);
    f.modules = installedFolder(f.program, TANDREL_MODULES_FROM_BIN);
    return f;
}

void setCurrent(const Folders &folders)
{
    stored() = folders;
}

void resetCurrent()
{
    stored().reset();
}

Folders current()
{
    if (stored())
        return *stored();
    Folders f;
    // applicationDirPath() needs the application object to exist already.
    f.program = f.modules = QCoreApplication::applicationDirPath();
    f.settings = f.data = f.shipped = QDir::currentPath();
    return f;
}

QString find(const QString &relative)
{
    if (QDir::isAbsolutePath(relative))
        return relative;
    const Folders f = current();
    const QString own = QDir(f.data).absoluteFilePath(relative);
    if (QFileInfo::exists(own))
        return own;
    const QString shipped = QDir(f.shipped).absoluteFilePath(relative);
    // When neither file exists the data folder's path is returned, so a caller that creates the
    // file does so there and not among the shipped ones.
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString programFile(const QString &relative)
{
    return QDir(current().modules).absoluteFilePath(relative);
}

} // namespace Places
