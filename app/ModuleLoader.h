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

} // namespace ModuleLoader
