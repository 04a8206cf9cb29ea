#pragma once

#include "data/Server.h"

#include <QString>

// The program's settings file `tandrelcrm.ini` beside the program. Created with
// the defaults when missing and kept readable by its owner only, since it holds
// the two database passwords. It never holds a PostgreSQL password.
class Settings {
public:
    explicit Settings(const QString &programFolder);

    static QString fileName(const QString &programFolder);
    QString path() const { return m_path; }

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

private:
    QString read(const char *key) const;
    QString m_path;
};
