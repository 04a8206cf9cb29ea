#pragma once

#include <QString>

// Where the help pages come from: the site address and the site name, read from
// the settings file beside the program. Without a configured address the help
// manual bundled in the program folder is used, so help works offline.
class HelpSiteSettings
{
public:
    static inline const QString SettingsFileName = QStringLiteral("Update.ini");
    static inline const QString AddressKey = QStringLiteral("Site/Address");
    static inline const QString NameKey = QStringLiteral("Site/Name");
    static inline const QString BundledFolderName = QStringLiteral("help");
    static inline const QString DefaultSiteName = QStringLiteral("Tandrel CRM");
    static inline const QString StartPagePath = QStringLiteral("/quillet/index.html");

    // Reads <programFolder>/Update.ini; a missing file or key gives the default.
    static HelpSiteSettings load(const QString &programFolder);
    static HelpSiteSettings loadBesideProgram();
    static QString settingsFilePath(const QString &programFolder);
    static QString bundledSiteAddress(const QString &programFolder);

    HelpSiteSettings(const QString &siteAddress, const QString &siteName);

    // Scheme and host (or the bundled folder), without a trailing slash.
    QString siteAddress() const { return m_siteAddress; }
    QString siteName() const { return m_siteName; }

    // The site address followed by the path, which starts with "/".
    QString addressFor(const QString &path) const;
    QString startPageAddress() const;
    // A local folder has no server to answer for its root, so its index page
    // is named explicitly.
    QString siteRootAddress() const;

private:
    QString m_siteAddress;
    QString m_siteName;
};
