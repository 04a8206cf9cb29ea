#pragma once

#include <QString>

// Parts of the program that need large libraries (audio, printing) live in
// modules beside the program, loaded on first use, so that a start-up loads
// none of those libraries. A module exports one C function that returns its
// table of functions; the table's first member is the build's version.
namespace ModuleLoader {

// The module's file name for `base` ("tandrel-sound" -> "tandrel-sound.so").
QString fileName(const QString &base);

// The table of the module `base` in `folder`, or nullptr with `error` set
// when the file is missing, has no `entryPoint` or belongs to another build.
// The module stays loaded for the rest of the run.
const void *load(const QString &folder, const QString &base, const char *entryPoint, int version,
                 QString *error);

// A module loaded on its first use, from the program's folder unless another
// folder is set; a failure is remembered, so the file is tried once.
class Lazy {
public:
    Lazy(const char *base, const char *entryPoint, int version)
        : m_base(base), m_entryPoint(entryPoint), m_version(version) {}
    // Where the module is looked for from now on (empty: the program's own folder).
    void setFolder(const QString &folder);
    // The module's table, or nullptr with `error` (when given) set.
    const void *table(QString *error);

private:
    const char *m_base;
    const char *m_entryPoint;
    int m_version;
    QString m_folder;
    bool m_tried = false;
    const void *m_table = nullptr;
    QString m_error;
};

} // namespace ModuleLoader
