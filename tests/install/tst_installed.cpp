// The program as `cmake --install` lays it out (what the Debian package
// holds), started with a home folder of its own: its settings and databases go
// to the user's folders, never under the prefix.
#include "core/Places.h"
#include "core/SoundModule.h"
#include "reports/PdfModule.h"
#include "reports/PrintModule.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Every file under a folder with its size, time and permissions.
QMap<QString, QString> snapshot(const QString &folder)
{
    // Paths are kept relative to the folder, and the map sorts by them, so two snapshots of one
    // tree compare equal whatever order the iterator walks in.
    QMap<QString, QString> entries;
    // Hidden and system entries count too, so a stray dot file shows up. Folders are listed as
    // well: a file created and deleted again still changes its folder's modification time.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(QDir(folder).relativeFilePath(info.filePath()),
                       QStringLiteral("%1 %2 %3").arg(info.size()).arg(
                           info.lastModified().toMSecsSinceEpoch()).arg(int(info.permissions())));
    }
    return entries;
}

} // namespace

// One installation serves the whole run: initTestCase() installs into m_prefix and records it in
// m_installed, and the tests that start the program compare the prefix with that record
// afterwards. The home folder is new for each test and each data row, so no test sees another's
// settings or databases.
class InstalledTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess install;
        // Merged, so that readAll() below gives the error output as well when the install fails.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TANDREL_CMAKE),
                      {"--install", QStringLiteral(TANDREL_BUILD_DIR), "--prefix", m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
        // Taken before any test runs the program; a later snapshot would already include whatever
        // a start had written.
        m_installed = snapshot(m_prefix.path());
    }

    void init()
    {
        // Assigning the new folder destroys the old one, which deletes the previous test's home
        // with its contents.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
    }

    // Programs, modules, help, shipped files and the desktop's files, each
    // where the install rules put it.
    void theInstalledFiles()
    {
        const QDir prefix(m_prefix.path());
        for (const char *program : {"bin/tandrelcrm", "bin/tandrel-server"})
            QVERIFY2(QFileInfo(prefix.filePath(program)).isExecutable(), program);
        // Derives the folders from the installed bin folder alone, so the lookups below follow the
        // same rules as the program instead of fixed paths.
        const Places::Folders f = Places::forProgram(prefix.filePath("bin"));
        QCOMPARE(f.layout, Places::Layout::Installed);
        QVERIFY(QFileInfo(QDir(f.modules).filePath("Update/Update")).isExecutable());
        for (const char *file : {"Update/Update.ini", "Update/help/quillet/index.html", "tandrel-sound.so",
                                 "tandrel-print.so", "tandrel-pdf.so"})
            QVERIFY2(QFileInfo(QDir(f.modules).filePath(file)).isFile(), file);
        for (const char *file : {"Rop/s1.rav", "Rop/s2.rav", "Rop/s3.rav", "Rop/s4.rav", "Rop/s5.rav", "Rop/s7.rav",
                                 "ring.wav"})
            QVERIFY2(QFileInfo(QDir(f.shipped).filePath(file)).isFile(), file);
        for (const char *file : {"share/applications/example.tandrel_crm.TandrelCRM.desktop",
                                 "share/metainfo/example.tandrel_crm.TandrelCRM.metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/tandrelcrm.svg",
                                 "share/man/man1/tandrel-server.1.gz"})
            QVERIFY2(QFileInfo(prefix.filePath(file)).isFile(), file);
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // Both %1 places take the one argument: size 16 gives
            // share/icons/hicolor/16x16/apps/tandrelcrm.png.
            const QImage icon(prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/tandrelcrm.png").arg(size)));
            // A missing or unreadable file loads as a null image of size 0x0, so this also checks
            // that the icon exists.
            QCOMPARE(icon.size(), QSize(size, size));
            // The centre pixel must not be fully transparent, which catches an icon of the right
            // size with nothing drawn.
            QVERIFY(icon.pixelColor(size / 2, size / 2).alpha() > 0);
        }
    }

    // The help program and the modules are found where they are installed.
    void theModulesAndTheHelpProgramAreFound()
    {
        // The test program itself does not lie in the prefix, so the current folders are pointed
        // at the installed ones for these lookups and put back at the end.
        Places::setCurrent(Places::forProgram(QDir(m_prefix.path()).filePath("bin")));
        QVERIFY(QFileInfo(Places::programFile("Update/Update")).isExecutable());
        QString error;
        QVERIFY2(PdfModule::writer(&error), qPrintable(error));
        QVERIFY2(PrintModule::printing(&error), qPrintable(error));
        QVERIFY2(SoundModule::load(Places::current().modules, &error), qPrintable(error));
        Places::resetCurrent();
    }

    // The first start makes the user's settings, databases and templates;
    // the main window shows; nothing is written under the prefix.
    void theFirstStartMakesTheUsersData()
    {
        QVERIFY(start());
        const QString data = home(".local/share/tandrelcrm");
        // size() is 0 for a missing file, so the one check covers both existence and content.
        for (const char *file : {"Data/Main_data.db", "Data/C_data.db", "Rop/s1.rav", "Rop/s7.rav"})
            QVERIFY2(QFileInfo(QDir(data).filePath(file)).size() > 0, file);
        // In Qt's permission bits 0x0070 is the group and 0x0007 is others; none may be set, so
        // only the owner can reach the settings.
        QCOMPARE(QFileInfo(home(".config/tandrelcrm/tandrelcrm.ini")).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(snapshot(m_prefix.path()), m_installed);
    }

    // A later start works on the same databases.
    void aLaterStartKeepsTheDatabases()
    {
        // The first start creates the database, which then gets a table the program knows nothing
        // of. If the second start replaced the file, that table would be gone.
        QVERIFY(start());
        const QString main = home(".local/share/tandrelcrm/Data/Main_data.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "marker");
            db.setDatabaseName(main);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table kept_marker (x integer)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("marker");
        QVERIFY(start());
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "marker");
        db.setDatabaseName(main);
        QVERIFY(db.open());
        QVERIFY(db.tables().contains("kept_marker"));
        db.close();
        // Lets go of the connection, as the block does above, before its name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("marker");
        QCOMPARE(snapshot(m_prefix.path()), m_installed);
    }

    // Another data folder, from the command line or the settings file (a
    // relative one taken from the settings file's folder).
    void anotherDataFolder_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("folder");
        QTest::newRow("command line") << "office" << "" << "office";
        // The settings file lies in .config/tandrelcrm, so ../office leads to .config/office in
        // the home folder.
        QTest::newRow("setting, relative") << "" << "../office" << ".config/office";
        // The losing setting would resolve to .config/tandrelcrm/elsewhere; the test checks that
        // this folder is not made.
        QTest::newRow("command line over the setting") << "office" << "elsewhere" << "office";
    }
    void anotherDataFolder()
    {
        QFETCH(QString, option);
        QFETCH(QString, setting);
        QFETCH(QString, folder);
        if (!setting.isEmpty()) {
            QVERIFY(QDir().mkpath(home(".config/tandrelcrm")));
            // The temporary QSettings is destroyed at the end of the statement, which writes the
            // file before the program starts.
            QSettings(home(".config/tandrelcrm/tandrelcrm.ini"), QSettings::IniFormat).setValue("folders/data", setting);
        }
        QStringList arguments;
        if (!option.isEmpty())
            arguments << "--data-folder" << home(option);
        QVERIFY(start(arguments));
        QVERIFY(QFileInfo(home(folder + "/Data/Main_data.db")).size() > 0);
        QVERIFY(QFileInfo(home(folder + "/Rop/s1.rav")).isFile());
        // With another folder chosen, the default one must not receive databases as well.
        QVERIFY(!QFileInfo::exists(home(".local/share/tandrelcrm/Data")));
        QVERIFY(!QFileInfo::exists(home(".config/tandrelcrm/elsewhere")));
        QCOMPARE(snapshot(m_prefix.path()), m_installed);
    }

private:
    QString home(const QString &relative) const { return m_home->filePath(relative); }

    // Starts the installed program offscreen with the home folder, until its
    // main window has shown.
    bool start(const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // If set, these take precedence over HOME, and the program would use the real user's
        // folders.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(name);
        env.insert("HOME", m_home->path());
        QDir().mkpath(home("run"));
        // Qt expects the runtime folder to be open to its owner only, mode 0700.
        QFile::setPermissions(home("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", home("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Makes the program end by itself once its window has shown; the wait below relies on
        // that.
        env.insert("TANDREL_QUIT_WHEN_SHOWN", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_home->path());
        p.start(QDir(m_prefix.path()).filePath("bin/tandrelcrm"), arguments);
        // Also false when the program could not be started at all. After a kill, the second wait
        // lets the process end before the QProcess is destroyed.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            qWarning("the installed program did not end");
            return false;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("the installed program ended with %d: %s", p.exitCode(), p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    // Lives as long as the test object, so the installation outlasts every test and is deleted at
    // the end.
    QTemporaryDir m_prefix;
    QMap<QString, QString> m_installed;
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_MAIN(InstalledTest)
#include "tst_installed.moc"
