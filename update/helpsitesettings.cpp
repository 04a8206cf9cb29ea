/*
 * Turns the settings file into a site address and a site name, then builds page addresses from
 * them. load() picks either the configured address or the bundled folder, and the constructor
 * strips trailing slashes from it. The page addresses are then made by plain string joining, which
 * relies on that stripping and on paths that begin with a slash.
 */
#include "helpsitesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QUrl>

namespace {

QString withoutTrailingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')) && !address.endsWith(QLatin1String(":///"))
           && !address.endsWith(QLatin1String("://")))
        address.chop(1);
    return address;
}

} // namespace

HelpSiteSettings HelpSiteSettings::load(const QString &programFolder)
{
    QSettings settings(settingsFilePath(programFolder), QSettings::IniFormat);

    // Trimming makes a value of nothing but spaces count as not configured.
    const QString configured = settings.value(AddressKey).toString().trimmed();
    QString address;
    if (configured.isEmpty()) {
        address = bundledSiteAddress(programFolder);
    } else {
        // A relative folder is taken from the program folder; anything else
        // (with or without a scheme) is a web address.
        address = QUrl::fromUserInput(configured, programFolder).toString(QUrl::FullyEncoded);
    }

    QString name = settings.value(NameKey).toString().trimmed();
    if (name.isEmpty())
        name = DefaultSiteName;

    return HelpSiteSettings(address, name);
}

// The application object must exist already, because applicationDirPath() depends on it.
HelpSiteSettings HelpSiteSettings::loadBesideProgram()
{
    return load(QCoreApplication::applicationDirPath());
}

QString HelpSiteSettings::settingsFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(SettingsFileName);
}

QString HelpSiteSettings::bundledSiteAddress(const QString &programFolder)
{
    const QString folder = QDir(programFolder).absoluteFilePath(BundledFolderName);
    // Encoding happens here, before any path is appended: a folder "My App" becomes "My%20App" in
    // the address.
    return QUrl::fromLocalFile(QDir::cleanPath(folder)).toString(QUrl::FullyEncoded);
}

HelpSiteSettings::HelpSiteSettings(const QString &siteAddress, const QString &siteName)
    : m_siteAddress(withoutTrailingSlashes(siteAddress))
    , m_siteName(siteName)
{
}

QString HelpSiteSettings::addressFor(const QString &path) const
{
    return m_siteAddress + path;
}

QString HelpSiteSettings::startPageAddress() const
{
    return addressFor(StartPagePath);
}

QString HelpSiteSettings::siteRootAddress() const
{
    if (QUrl(m_siteAddress).isLocalFile())
        return addressFor(QStringLiteral("/index.html"));
    return addressFor(QStringLiteral("/"));
}
