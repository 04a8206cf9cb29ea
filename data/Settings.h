#pragma once

#include "data/Server.h"

#include <QHash>
#include <QString>

// The program's settings file `tandrelcrm.ini`, beside the program or in the
// user's configuration folder (core/Places.h). Created with
// the defaults when missing and kept readable by its owner only, since it holds
// the two database passwords. It never holds a PostgreSQL password.
//
// A file that is there but cannot be read or understood is never replaced by
// the defaults: problem() then says why, and the program does not start on it
// (working on local files while the office expects its server would lose the
// work). Such a file is left exactly as it is: not rewritten, not re-permissioned.
class Settings {
public:
    explicit Settings(const QString &programFolder);

    static QString fileName(const QString &programFolder);
    QString path() const { return m_path; }

    // Empty when the settings are fine to start on. Otherwise the message that
    // stops the start: what is wrong with the file (named with the system's
    // separators) and what to do, with the system's own text on a second line
    // where there is one.
    QString problem() const { return m_problem; }

    // database/backend: "sqlite" (the files in Data/) or "postgresql".
    enum class Backend { Sqlite, Postgresql, Unknown };
    Backend backend() const;
    QString backendText() const { return read("database/backend"); }
    Server::Address server() const;

    QString mainPassword() const;
    QString lookupPassword() const;
    QString webSite() const;
    QString supportEmail() const;
    QString instantMessaging() const;
    QString creditInquiryPage() const;
    // folders/data: another data folder (Data/, Rop/, backups), absolute, a
    // relative one taken from the settings file's folder, "~/" from the home
    // folder; empty: the layout's own (core/Places.h).
    QString dataFolder() const;
    // backup/folder: where the automatic backups go, written as folders/data
    // is; empty: Data/Backup in `dataFolder` (the folder that holds Data/).
    QString backupFolder(const QString &dataFolder) const;
    // backup/keep: how many automatic backups are kept, 0: none are taken;
    // anything but a number from 0 up: DefaultBackupsKept.
    static constexpr int DefaultBackupsKept = 14;
    int backupsKept() const;
    // backup/compress: whether backups deflate the database files ("true" or
    // "1"); otherwise they are stored as they are, which is much faster.
    bool backupCompressed() const;

private:
    // A folder setting: "~/" from the home folder, relative from the settings
    // file's folder; empty stays empty.
    QString resolvedFolder(const char *key) const;
    void makeWithDefaults();
    void readExisting();
    void refuse(const QString &what, const QString &todo, const QString &systemText = QString());
    QString shown() const;  // the file's name as the system writes it
    QString read(const char *key) const;

    QString m_path;
    QString m_problem;
    QHash<QString, QString> m_values;  // every known key, from the file or its default
};
