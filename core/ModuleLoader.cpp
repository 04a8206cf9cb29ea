/*
 * Locates a plugin file, checks it in stages and hands out its root object. load() tests that the
 * file exists, that its metadata can be read and that the IID matches this build, and only then
 * lets instance() run code from the library. Lazy keeps the first outcome, good or bad, until
 * setFolder() clears it.
 */
#include "core/ModuleLoader.h"

#include "core/Places.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace ModuleLoader {

QString pluginIid(const char *interfaceIid)
{
    return QString::fromLatin1(interfaceIid) + QLatin1Char('@') + QString::fromLatin1(BuildVersion);
}

QString fileName(const QString &base)
{
#ifdef Q_OS_WIN
    return base + QStringLiteral(".dll");
#else
    return base + QStringLiteral(".so");
#endif
}

QObject *load(const QString &folder, const QString &base, const char *interfaceIid, QString *error)
{
    // Only this exact file, never one found on a search path.
    const QString path = QFileInfo(QDir(folder).absoluteFilePath(fileName(base))).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1 is missing").arg(path);
        return nullptr;
    }
    QPluginLoader loader(path);  // the module stays loaded when this goes
    // The plugin's IID is read from the file without loading it.
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        *error = QStringLiteral("%1 is not a module of the program: %2").arg(path, loader.errorString());
        return nullptr;
    }
    const QString iid = metaData.value(QLatin1String("IID")).toString();
    const QString wanted = pluginIid(interfaceIid);
    if (iid != wanted) {
        *error = QStringLiteral("%1 belongs to another build of the program, or is another module: "
                                "it is %2, this build needs %3")
                     .arg(path, iid, wanted);
        return nullptr;
    }
    QObject *instance = loader.instance();
    if (!instance) {
        // Qt's message may already contain the path; it is put in front only when absent, so the
        // file is named once.
        const QString why = loader.errorString();
        *error = why.contains(path) ? why : QStringLiteral("%1: %2").arg(path, why);
        return nullptr;
    }
    // The IID compared above is just a label in the metadata. This asks the object itself, so that
    // a caller's cast to the interface will work.
    if (!instance->qt_metacast(interfaceIid)) {
        *error = QStringLiteral("%1 belongs to another build of the program: its object does not implement %2")
                     .arg(path, QString::fromLatin1(interfaceIid));
        return nullptr;
    }
    return instance;
}

void Lazy::setFolder(const QString &folder)
{
    m_folder = folder;
    // The next instance() call tries again, even for an unchanged folder. A module loaded earlier
    // is not unloaded, only forgotten here.
    m_tried = false;
    m_instance = nullptr;
    m_error.clear();
}

QObject *Lazy::instance(QString *error)
{
    if (!m_tried) {
        m_tried = true;
        // The default folder is read at first use, so Places::setCurrent() has to come before
        // that; a later change has no effect on this object.
        const QString folder = m_folder.isEmpty() ? Places::current().modules : m_folder;
        m_instance = load(folder, QString::fromLatin1(m_base), m_interfaceIid, &m_error);
    }
    // The stored text is given out again on each later call after a failure.
    if (!m_instance && error)
        *error = m_error;
    return m_instance;
}

} // namespace ModuleLoader
