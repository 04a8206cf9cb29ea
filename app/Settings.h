#pragma once

#include <QString>

// The program's settings file `tandrelcrm.ini` beside the program. Created with
// the defaults when missing and kept readable by its owner only, since it holds
// the two database passwords.
class Settings {
public:
    explicit Settings(const QString &programFolder);

    static QString fileName(const QString &programFolder);
    QString path() const { return m_path; }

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
