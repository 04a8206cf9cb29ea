/*
 * Loads the sound library from a given folder and returns its table of functions, or nullptr with
 * the reason in `error`, which must therefore point to a string.
 */
#include "app/SoundModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace SoundModule {

QString fileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("tandrel-sound.dll");
#else
    return QStringLiteral("tandrel-sound.so");
#endif
}

const Functions *load(const QString &folder, QString *error)
{
    // Only this exact file, never one found on a search path.
    const QString path = QFileInfo(QDir(folder).absoluteFilePath(fileName())).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1 is missing").arg(path);
        return nullptr;
    }
    QLibrary library(path);  // the library stays loaded when this goes
    using Entry = const Functions *(*)();
    // resolve() loads the library first, so a null result covers both a failed load and a missing
    // entry point.
    const auto entry = reinterpret_cast<Entry>(library.resolve(EntryPoint));
    if (!entry) {
        *error = library.errorString();
        return nullptr;
    }
    const Functions *functions = entry();
    // The version is compared before the table is handed out, since another build may lay it out
    // differently.
    if (!functions || functions->version != Version) {
        *error = QStringLiteral("%1 belongs to another build of the program").arg(path);
        return nullptr;
    }
    return functions;
}

} // namespace SoundModule
