#pragma once

#include <QObject>
#include <QString>

// Parts of the program that need large libraries (audio, printing, PDF files)
// live in modules beside the program, loaded on first use, so that a start-up
// loads none of those libraries. A module is a Qt plugin whose object
// implements one interface of the program (Q_DECLARE_INTERFACE); the plugin's
// IID is that interface's IID followed by "@" and the build's version
// (Q_PLUGIN_METADATA(IID ... "@" TANDREL_BUILD_VERSION)), so that a module of
// another build is refused before it is loaded.
namespace ModuleLoader {

// The build's version, which the plugin IIDs of its modules carry.
extern const char BuildVersion[];

// The plugin IID that a module of this build implementing `interfaceIid` carries.
QString pluginIid(const char *interfaceIid);

// The module's file name for `base` ("tandrel-sound" -> "tandrel-sound.so").
QString fileName(const QString &base);

// The object of the module `base` in `folder`, which implements the
// interface `interfaceIid`, or nullptr with `error` (naming the file) set when
// the file is missing, is no module of the program, belongs to another build
// or cannot be loaded. The module stays loaded for the rest of the run.
QObject *load(const QString &folder, const QString &base, const char *interfaceIid, QString *error);

// A module loaded on its first use, from the program's folder unless another
// folder is set; a failure is remembered, so the file is tried once.
class Lazy {
public:
    Lazy(const char *base, const char *interfaceIid) : m_base(base), m_interfaceIid(interfaceIid) {}
    // Where the module is looked for from now on (empty: the program's modules folder, core/Places.h).
    void setFolder(const QString &folder);
    // The module's object, which implements the interface, or nullptr with
    // `error` (when given) set.
    QObject *instance(QString *error);

private:
    const char *m_base;
    const char *m_interfaceIid;
    QString m_folder;
    bool m_tried = false;
    QObject *m_instance = nullptr;
    QString m_error;
};

} // namespace ModuleLoader
