/*
 * Builds the contents of a new data folder: the folder itself, a Data subfolder with two database
 * files, and a Rop subfolder of copied templates. prepare() takes these steps in that order and
 * stops at the first failure, leaving the message in `error`. Each step first looks at what exists
 * and leaves it alone.
 */
#include "data/DataFolder.h"

#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataFolder {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool makeFolder(const QString &path, QFileDevice::Permissions permissions, QString *error)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(path)) {
        *error = QStringLiteral("无法创建数据文件夹 %1。请检查它上一级文件夹的权限和磁盘空间后再启动程序。")
                     .arg(shown(path));
        return false;
    }
    // Reached only for a folder just made, so an existing one keeps its permissions. Parents that
    // mkpath() made on the way keep the default ones.
    QFile::setPermissions(path, permissions);
    return true;
}

constexpr QFileDevice::Permissions OwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

bool makeMissingDatabases(const QString &folder, const QString &mainPassword, const QString &lookupPassword,
                          QString *error)
{
    if (!makeFolder(QDir(folder).filePath(QStringLiteral("Data")), OwnerOnly, error))
        return false;
    // The password members are references to the caller's arguments, which outlive this array.
    const struct {
        QString path;
        const QString &password;
        bool (*create)(const QString &, const QString &, QString *);
    } files[] = {
        {TData_in::mainFile(folder), mainPassword, &Schema::createMainDatabase},
        {TData_in::lookupFile(folder), lookupPassword, &Schema::createLookupDatabase},
    };
    for (const auto &file : files) {
        // exists() follows links and is false for a link whose target is gone, for instance on an
        // unmounted disk. The second test catches that case, so no new database is created in
        // place of the absent one.
        if (QFileInfo::exists(file.path) || QFileInfo(file.path).isSymLink())
            continue;
        QString why;
        if (!file.create(file.path, file.password, &why)) {
            *error = QStringLiteral("无法创建数据库文件 %1。请检查数据文件夹的权限和磁盘空间后再启动程序。\n%2")
                         .arg(shown(file.path), why);
            return false;
        }
    }
    return true;
}

bool prepare(const QString &folder, const QString &shipped, const Settings &settings, QString *error)
{
    if (!makeFolder(folder, OwnerOnly, error))
        return false;
    const QDir data(folder);
    // The tests run left to right: databases are made only for SQLite and only when nothing named
    // Data exists. With a server backend control goes straight on to the templates.
    if (settings.backend() == Settings::Backend::Sqlite && !QFileInfo(data.filePath(QStringLiteral("Data"))).exists()
        && !makeMissingDatabases(folder, settings.mainPassword(), settings.lookupPassword(), error))
        return false;

    const QString rop = data.filePath(QStringLiteral("Rop"));
    const QDir shippedRop(QDir(shipped).filePath(QStringLiteral("Rop")));
    // Even an empty Rop counts as present, and having no shipped templates is not an error.
    if (QFileInfo(rop).exists() || !shippedRop.exists())
        return true;
    if (!makeFolder(rop, OwnerOnly, error))
        return false;
    const QStringList templates = shippedRop.entryList({QStringLiteral("*.rav")}, QDir::Files, QDir::Name);
    for (const QString &name : templates) {
        const QString target = QDir(rop).filePath(name);
        QFile source(shippedRop.filePath(name));
        // QFile::copy() never overwrites: it fails if the target exists.
        if (!source.copy(target)) {
            *error = QStringLiteral("无法把报表模板 %1 复制到 %2。请检查数据文件夹的权限和磁盘空间后再启动程序。\n%3")
                         .arg(shown(source.fileName()), shown(target), source.errorString());
            return false;
        }
        // The user's own copy, to edit: shipped files may be read-only.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace DataFolder
