/*
 * Reads the program's options from an ini file and supplies built-in defaults for what the file
 * lacks. The constructor runs first and makes sure the file exists where possible. After that each
 * stored value is fetched through read(), which opens the file again, so the object keeps nothing
 * but the path. The one table of defaults serves both to fill a new file and to answer for missing
 * keys.
 */
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// Keys are written as section/name: "postgresql/port" ends up as port under [postgresql].
struct Default {
    const char *key;
    const char *value;
};

// Written into a new settings file; also the fallbacks for missing keys.
constexpr Default Defaults[] = {
    {"database/backend", "sqlite"},
    {"database/main_password", "pw5rt7#kem31d"},
    {"database/lookup_password", "mb#3tqwnf#k61e"},
    {"postgresql/host", "localhost"},
    {"postgresql/port", "5432"},
    {"postgresql/database", "tandrel"},
    {"postgresql/user", ""},
    {"maker/web_site", "https://www.tandrel-crm.example"},
    {"maker/support_email", "support@tandrel-crm.example"},
    {"maker/instant_messaging", "800088123"},
    {"maker/credit_inquiry_page", "https://www.creditchina.gov.cn"},
};

// Exact, case-sensitive search; a key outside the table gives "", not a null pointer.
const char *fallbackFor(const char *key)
{
    for (const Default &d : Defaults) {
        if (qstrcmp(d.key, key) == 0)
            return d.value;
    }
    return "";
}

} // namespace

QString Settings::fileName(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("tandrelcrm.ini"));
}

Settings::Settings(const QString &programFolder)
    : m_path(fileName(programFolder))
{
    if (!QFile::exists(m_path)) {
        // Create the file empty and owner-only first, so the passwords are
        // never readable by others, not even for a moment.
        QFile file(m_path);
        // In a folder that cannot be written no file appears, and read() then answers from the
        // defaults alone.
        if (file.open(QIODevice::WriteOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.close();
            QSettings ini(m_path, QSettings::IniFormat);
            for (const Default &d : Defaults)
                ini.setValue(QString::fromLatin1(d.key), QString::fromUtf8(d.value));
            ini.sync();
        }
    }
    // Runs for an existing file too, so one copied in with wider permissions is narrowed at the
    // next start.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString Settings::read(const char *key) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    // The fallback applies to an absent key only; a key present with an empty value stays empty.
    return ini.value(QString::fromLatin1(key), QString::fromUtf8(fallbackFor(key))).toString();
}

QString Settings::mainPassword() const
{
    return read("database/main_password");
}

QString Settings::lookupPassword() const
{
    return read("database/lookup_password");
}

QString Settings::webSite() const
{
    return read("maker/web_site");
}

QString Settings::supportEmail() const
{
    return read("maker/support_email");
}

QString Settings::instantMessaging() const
{
    return read("maker/instant_messaging");
}

QString Settings::creditInquiryPage() const
{
    return read("maker/credit_inquiry_page");
}

Settings::Backend Settings::backend() const
{
    // Spaces and case are forgiven, so " SQLite " counts as sqlite; any other text, even an empty
    // one, becomes Unknown.
    const QString text = read("database/backend").trimmed().toLower();
    if (text == QLatin1String("sqlite"))
        return Backend::Sqlite;
    if (text == QLatin1String("postgresql"))
        return Backend::Postgresql;
    return Backend::Unknown;
}

Server::Address Settings::server() const
{
    Server::Address a;
    a.host = read("postgresql/host").trimmed();
    bool ok = false;
    // Text that is no whole number, such as "54x2", gives port 0, not the 5432 used for a missing
    // key.
    a.port = read("postgresql/port").trimmed().toInt(&ok);
    if (!ok)
        a.port = 0;
    a.database = read("postgresql/database").trimmed();
    a.user = read("postgresql/user").trimmed();
    return a;
}
