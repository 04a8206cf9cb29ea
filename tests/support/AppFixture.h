#pragma once

class QAction;

#include "app/Forms.h"
#include "data/Settings.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A temporary program folder as the build lays it out: fresh databases made by
// the program's own schema code, its settings file, templates and sound. When
// the tests run against the PostgreSQL test server, the settings choose it and
// its schemas are made afresh instead (one folder at a time per test program).
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }
    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The whole program over a fresh program folder, which is the current folder
// while it lives: every window and the data module, with sounds and started
// programs recorded instead of played.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    bool isValid() const { return m_created; }
    Forms &forms() { return m_forms; }
    TData_in *data() const { return m_forms.Data_in; }
    Ta_main *main() const { return m_forms.a_main; }
    // The command `caption` of the main window's menu `menu` (its object name), or null.
    QAction *menuCommand(const QString &menu, const QString &caption) const;
    const ProgramFolder &folder() const { return m_folder; }

    QStringList sounds;   // "play:<file>", "beep:<hz>:<ms>"
    QStringList shell;    // "start:<program>", "open:<url>"
    QString error;

private:
    ProgramFolder m_folder;
    QString m_previousFolder;
    std::unique_ptr<Settings> m_settings;
    Forms m_forms;
    bool m_created = false;
};
