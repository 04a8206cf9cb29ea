/*
 * Checks how a program folder and its Update.ini become a site address and name, and how page
 * addresses follow from that address. The file-based tests put raw ini text into a folder, load it
 * and compare the result; one of them has to use the folder of the running test, because
 * loadBesideProgram() takes no folder. The page address test needs no file and builds the settings
 * directly from an address.
 */
#include "helpsitesettings.h"
#include "helpwindow.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestHelpSiteSettings : public QObject
{
    Q_OBJECT

private:
    // Written as a user would edit it, not through QSettings.
    static void writeSettingsFile(const QString &folder, const QByteArray &text)
    {
        QFile file(HelpSiteSettings::settingsFilePath(folder));
        // QVERIFY returns from this helper only: the test is marked as failed, but the caller
        // carries on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed, and so written out, when this helper returns; the settings can be
        // loaded right after the call.
        file.write(text);
    }

    static QString localFolderAddress(const QString &folder)
    {
        // Addresses are compared as text, so the path is cleaned and encoded first; a blank in a
        // folder name becomes "%20".
        return QUrl::fromLocalFile(QDir::cleanPath(folder)).toString(QUrl::FullyEncoded);
    }

private slots:
    void withoutSettingsFileTheBundledManualIsUsed()
    {
        QTemporaryDir programFolder;
        QVERIFY(programFolder.isValid());

        const HelpSiteSettings site = HelpSiteSettings::load(programFolder.path());

        QCOMPARE(site.siteAddress(), localFolderAddress(programFolder.filePath("help")));
        QCOMPARE(site.siteName(), QStringLiteral("Tandrel CRM"));
        // Compared as a file path, so the way the address is encoded does not matter here.
        QCOMPARE(QUrl(site.startPageAddress()).toLocalFile(),
                 QDir::cleanPath(programFolder.filePath("help/quillet/index.html")));
    }

    void configuredValues_data()
    {
        QTest::addColumn<QByteArray>("fileText");
        QTest::addColumn<QString>("expectedAddress"); // "<bundled>" or "<folder>/x" or a URL
        QTest::addColumn<QString>("expectedName");

        QTest::newRow("web site and name")
            << QByteArray("[Site]\nAddress=http://help.example.com\nName=示例帮助\n")
            << "http://help.example.com" << QStringLiteral("示例帮助");
        // Both slashes go, not just the last one; page paths bring their own leading slash.
        QTest::newRow("trailing slashes are dropped")
            << QByteArray("[Site]\nAddress=https://help.example.com//\n")
            << "https://help.example.com" << "Tandrel CRM";
        QTest::newRow("host without scheme is a web address")
            << QByteArray("[Site]\nAddress=help.example.com\n")
            << "http://help.example.com" << "Tandrel CRM";
        QTest::newRow("blank address keeps the bundled manual")
            << QByteArray("[Site]\nAddress=   \nName=本地\n") << "<bundled>"
            << QStringLiteral("本地");
        QTest::newRow("blank name keeps the default name")
            << QByteArray("[Site]\nName=\n") << "<bundled>" << "Tandrel CRM";
        QTest::newRow("relative folder beside the program")
            << QByteArray("[Site]\nAddress=manual\n") << "<folder>/manual" << "Tandrel CRM";
        // The key stands above any [Site] header, so its value has to be ignored and the bundled
        // manual stays.
        QTest::newRow("keys outside their group are not read")
            << QByteArray("Address=http://wrong.example.com\n") << "<bundled>"
            << "Tandrel CRM";
    }

    void configuredValues()
    {
        QFETCH(QByteArray, fileText);
        QFETCH(QString, expectedAddress);
        QFETCH(QString, expectedName);

        QTemporaryDir programFolder;
        QVERIFY(programFolder.isValid());
        // The folder is there for every row, so "manual" names a real folder beside the settings
        // file while "help.example.com" does not.
        QVERIFY(QDir(programFolder.path()).mkdir(QStringLiteral("manual")));
        writeSettingsFile(programFolder.path(), fileText);

        // The temporary folder is known only now, so the placeholders of the data rows are filled
        // in here. "<folder>/" has 9 characters, so mid(9) turns "<folder>/manual" into "manual".
        if (expectedAddress == QLatin1String("<bundled>"))
            expectedAddress = localFolderAddress(programFolder.filePath("help"));
        else if (expectedAddress.startsWith(QLatin1String("<folder>/")))
            expectedAddress = localFolderAddress(programFolder.filePath(expectedAddress.mid(9)));

        const HelpSiteSettings site = HelpSiteSettings::load(programFolder.path());
        QCOMPARE(site.siteAddress(), expectedAddress);
        QCOMPARE(site.siteName(), expectedName);
    }

    void settingsFileIsReadBesideTheProgram()
    {
        const QString programFolder = QCoreApplication::applicationDirPath();
        const QString path = HelpSiteSettings::settingsFilePath(programFolder);
        QCOMPARE(path, QDir(programFolder).filePath(QStringLiteral("Update.ini")));
        // Comes before the guard below is set up, so a file that was already there is neither
        // overwritten nor deleted.
        QVERIFY2(!QFile::exists(path), "left over from an earlier run");
        // A failed comparison leaves the test early; the guard still removes the file, which would
        // otherwise stop the next run at the check above.
        const auto removeFile = qScopeGuard([&path] { QFile::remove(path); });

        writeSettingsFile(programFolder, "[Site]\nAddress=http://beside.example.com\nName=旁边\n");
        const HelpSiteSettings site = HelpSiteSettings::loadBesideProgram();
        QCOMPARE(site.siteAddress(), QStringLiteral("http://beside.example.com"));
        QCOMPARE(site.siteName(), QStringLiteral("旁边"));
    }

    void pageAddresses_data()
    {
        QTest::addColumn<QString>("siteAddress");
        QTest::addColumn<QStringList>("expected"); // start page, then the four link targets

        QTest::newRow("web site")
            << "http://help.example.com"
            << QStringList{"http://help.example.com/quillet/index.html",
                           "http://help.example.com/", "http://help.example.com/fast/index.html",
                           "http://help.example.com/news/support.html",
                           "http://help.example.com/lianxi/index.html"};
        // A web server answers "/" with its index page, but a local folder is no page, so the root
        // target has to name index.html.
        QTest::newRow("local folder names its index page as root")
            << "file:///opt/crm/Update/help"
            << QStringList{"file:///opt/crm/Update/help/quillet/index.html",
                           "file:///opt/crm/Update/help/index.html",
                           "file:///opt/crm/Update/help/fast/index.html",
                           "file:///opt/crm/Update/help/news/support.html",
                           "file:///opt/crm/Update/help/lianxi/index.html"};
    }

    void pageAddresses()
    {
        QFETCH(QString, siteAddress);
        QFETCH(QStringList, expected);

        const HelpSiteSettings site(siteAddress, QStringLiteral("x"));
        // The order counts: the start page comes first, then the targets in link bar order, as in
        // the expected lists.
        QStringList actual{site.startPageAddress()};
        for (const HelpWindow::LinkTarget &target : HelpWindow::linkTargets(site))
            actual << target.address;
        QCOMPARE(actual, expected);

        QStringList captions;
        for (const HelpWindow::LinkTarget &target : HelpWindow::linkTargets(site))
            captions << target.caption;
        // The extra parentheses keep the macro from taking the commas in the braces as separators
        // between its arguments.
        QCOMPARE(captions, (QStringList{"官方网站", "快速升级", "技术支持", "联系我们"}));
    }
};

// No window is created, but the main function still makes the QCoreApplication that
// applicationDirPath() needs.
QTEST_GUILESS_MAIN(TestHelpSiteSettings)
#include "tst_helpsitesettings.moc"
