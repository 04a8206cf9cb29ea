#pragma once

#include <QString>

// Where the program finds what it ships with and where it keeps what it
// writes. There are two layouts:
//
// - Portable: one folder holds everything, as the build lays it out in
//   build/dist/: the program, tandrelcrm.ini, Data/, Rop/, ring.wav, the
//   modules and Update/. A program folder is portable when it holds Data/, or
//   when it is writable and no installed layout surrounds it.
// - Installed (`cmake --install`, the Debian package): the program in
//   <prefix>/bin, the shipped templates and sound in <prefix>/share/tandrelcrm,
//   the modules and Update/ in <prefix>/lib/tandrelcrm; the settings file in
//   the user's configuration folder (~/.config/tandrelcrm), the databases, the
//   user's copies of the templates and the backups in the user's data folder
//   (~/.local/share/tandrelcrm).
//
// Relative file names (Rop/s1.rav, ring.wav) are looked up in the data folder
// first, then among the shipped files, so that a data folder elsewhere (a
// shared office folder, say) may hold its own templates or not.
namespace Places {

enum class Layout { Portable, Installed };

struct Folders {
    Layout layout = Layout::Portable;
    QString program;   // the folder of the program file
    QString settings;  // holds tandrelcrm.ini
    QString data;      // Data/, the templates in use (Rop/), backups
    QString shipped;   // the templates and the sound as shipped
    QString modules;   // tandrel-*.so and Update/
};

// The layout around a program file in `programFolder`. The user's folders come
// from QStandardPaths (XDG_CONFIG_HOME, XDG_DATA_HOME, HOME).
Folders forProgram(const QString &programFolder);
// Whether an installed layout surrounds `programFolder` (its shipped files are
// where the install rules put them).
bool installedAround(const QString &programFolder);

// The folders of this run, set once at start. Until then (in tests) the data,
// settings and shipped files are in the current folder and the modules beside
// the program.
void setCurrent(const Folders &folders);
void resetCurrent();  // back to the folders of tests above
Folders current();

// A file named relative to the data folder (Rop/s1.rav, ring.wav): the data
// folder's when it is there, else the shipped one; the data folder's path
// when neither is there. An absolute name is returned as it is.
QString find(const QString &relative);
// A program or module shipped with the program (Update/Update).
QString programFile(const QString &relative);

} // namespace Places
