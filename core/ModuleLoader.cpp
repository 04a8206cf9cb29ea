#include "core/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ModuleLoader {

QString fileName(const QString &base)
{
#ifdef Q_OS_WIN
    return base + QStringLiteral(".dll");
#else
    return base + QStringLiteral(".so");
#endif
}

const void *load(const QString &folder, const QString &base, const char *entryPoint, int version, QString *error)
{
    // Only this exact file, never one found on a search path.
    const QString path = QFileInfo(QDir(folder).absoluteFilePath(fileName(base))).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1 is missing").arg(path);
        return nullptr;
    }
    QLibrary library(path);  // the library stays loaded when this goes
    using Entry = const int *(*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(entryPoint));
    if (!entry) {
        *error = library.errorString();
        return nullptr;
    }
    const int *table = entry();  // the version comes first
    if (!table || *table != version) {
        *error = QStringLiteral("%1 belongs to another build of the program").arg(path);
        return nullptr;
    }
    return table;
}

void Lazy::setFolder(const QString &folder)
{
    m_folder = folder;
    m_tried = false;
    m_table = nullptr;
    m_error.clear();
}

const void *Lazy::table(QString *error)
{
    if (!m_tried) {
        m_tried = true;
        const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
        m_table = load(folder, QString::fromLatin1(m_base), m_entryPoint, m_version, &m_error);
    }
    if (!m_table && error)
        *error = m_error;
    return m_table;
}

} // namespace ModuleLoader
