#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Database passwords the settings have already proved against a file.
//
// Proving a password means computing its check value, which is slow on
// purpose (Schema::passwordCheck). Once the settings' password has matched the
// value stored in a file, a quick digest of the three (the password, the
// file's salt and its stored value) is kept in a small file beside the
// settings file, readable by its owner only as that file is, which holds the
// password itself anyway. A later start with the same password on the same
// stored value finds the digest and need not compute again; any other
// password, salt or stored value gives another digest and is checked in full.
class CheckedPasswords {
public:
    // `path` empty: nothing is remembered. A file that is missing, cannot be
    // read or holds anything else remembers nothing.
    explicit CheckedPasswords(const QString &path);

    // The file beside the settings file `settingsPath`.
    static QString besideSettings(const QString &settingsPath);

    bool contains(const QString &password, const QByteArray &salt, const QString &check) const;
    // Remembers the password as proved against `check`, keeping the most
    // recent MostKept. Nothing to report when the file cannot be written:
    // the next start then checks in full again.
    void add(const QString &password, const QByteArray &salt, const QString &check);

    static constexpr int MostKept = 16;

private:
    static QByteArray digest(const QString &password, const QByteArray &salt, const QString &check);

    QString m_path;
    QList<QByteArray> m_digests;  // hexadecimal, oldest first
};
