// Which layout a program folder has, where relative names are found, and what
// a new data folder gets at its first start.
#include "core/Places.h"
#include "data/DataFolder.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PlacesTest : public QObject {
    Q_OBJECT
private slots:
    // Each case in a fresh folder, with the user's folders inside it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(at("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(at("share")));
    }

    // A program in <prefix>/bin is installed when the shipped files are where
    // the install rules put them, unless its folder holds Data/.
    void layoutOfAProgramFolder_data()
    {
        QTest::addColumn<bool>("installedAround");
        QTest::addColumn<bool>("holdsData");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("installed");
        QTest::newRow("the build's folder") << false << true << false << false;
        QTest::newRow("a writable folder without data") << false << false << false << false;
        QTest::newRow("installed") << true << false << false << true;
        QTest::newRow("installed, but holding Data/") << true << true << false << false;
        QTest::newRow("read-only, nothing around") << false << false << true << true;
    }
    void layoutOfAProgramFolder()
    {
        QFETCH(bool, installedAround);
        QFETCH(bool, holdsData);
        QFETCH(bool, readOnly);
        QFETCH(bool, installed);
        if (readOnly && ::geteuid() == 0)
            QSKIP("permissions do not stop root");
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString shipped = QDir::cleanPath(QDir(bin).filePath(TANDREL_SHIPPED_FROM_BIN));
        const QString modules = QDir::cleanPath(QDir(bin).filePath(TANDREL_MODULES_FROM_BIN));
        if (installedAround)
            QVERIFY(QDir().mkpath(QDir(shipped).filePath("Rop")));
        if (holdsData)
            QVERIFY(QDir(bin).mkdir("Data"));
        if (readOnly)
            QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        const Places::Folders f = Places::forProgram(bin);
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(f.program, bin);
        if (!installed) {
            QCOMPARE(f.layout, Places::Layout::Portable);
            for (const QString &folder : {f.settings, f.data, f.shipped, f.modules})
                QCOMPARE(folder, bin);
            return;
        }
        QCOMPARE(f.layout, Places::Layout::Installed);
        QCOMPARE(f.settings, at("config/tandrelcrm"));
        QCOMPARE(f.data, at("share/tandrelcrm"));
        QCOMPARE(f.shipped, shipped);
        QCOMPARE(f.modules, modules);
        QVERIFY(shipped.startsWith(prefix.path() + "/") && modules.startsWith(prefix.path() + "/"));
    }

    // The data folder's own file wins over the shipped one; with neither, the
    // data folder's name is what a message shows.
    void relativeNamesAreFoundInTheDataFolderFirst()
    {
        Places::Folders f;
        f.data = at("data");
        f.shipped = at("shipped");
        f.modules = at("modules");
        QVERIFY(writeFile(f.data + "/Rop/s1.rav", "own"));
        QVERIFY(writeFile(f.shipped + "/Rop/s1.rav", "shipped"));
        QVERIFY(writeFile(f.shipped + "/Rop/s2.rav", "shipped"));
        QVERIFY(writeFile(f.shipped + "/ring.wav", "shipped"));
        Places::setCurrent(f);
        QCOMPARE(Places::find("Rop/s1.rav"), f.data + "/Rop/s1.rav");
        QCOMPARE(Places::find("Rop/s2.rav"), f.shipped + "/Rop/s2.rav");
        QCOMPARE(Places::find("ring.wav"), f.shipped + "/ring.wav");
        QCOMPARE(Places::find("Rop/s9.rav"), f.data + "/Rop/s9.rav");
        QCOMPARE(Places::find("/elsewhere/ring.wav"), QString("/elsewhere/ring.wav"));
        QCOMPARE(Places::programFile("Update/Update"), f.modules + "/Update/Update");
        Places::resetCurrent();
    }

    // folders/data in the settings file.
    void theDataFolderSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");  // relative to the settings file's folder; "~" the home folder
        QTest::newRow("empty: the layout's own") << "" << "";
        QTest::newRow("absolute") << "/srv/office/crm" << "/srv/office/crm";
        QTest::newRow("relative to the settings file") << "office/../shared" << "SETTINGS/shared";
        QTest::newRow("in the home folder") << "~/crm" << "HOME/crm";
    }
    void theDataFolderSetting()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        const QString settingsFolder = at("settings");
        QVERIFY(QDir().mkpath(settingsFolder));
        QVERIFY(writeFile(Settings::fileName(settingsFolder), "[folders]\ndata=" + value.toUtf8() + "\n"));
        const Settings settings(settingsFolder);
        QVERIFY2(settings.problem().isEmpty(), qPrintable(settings.problem()));
        folder.replace("SETTINGS", settingsFolder).replace("HOME", QDir::homePath());
        QCOMPARE(settings.dataFolder(), folder);
    }

    // A new data folder gets both databases, which the data module opens with
    // the settings' passwords, and the user's copies of the templates.
    void aNewDataFolderGetsItsDatabasesAndTemplates()
    {
        const Settings settings(settingsFolder());
        const QString shipped = shippedFolder();
        const QString data = at("user/data");
        QString error;
        QVERIFY2(DataFolder::prepare(data, shipped, settings, &error), qPrintable(error));
        QCOMPARE(QFileInfo(data).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(readFile(data + "/Rop/s1.rav"), QByteArray("s1"));
        QCOMPARE(readFile(data + "/Rop/s7.rav"), QByteArray("s7"));
        QVERIFY(QFileInfo(data + "/Rop/s1.rav").isWritable());
        TData_in module(data, settings.mainPassword(), settings.lookupPassword());
        QVERIFY2(module.open(&error), qPrintable(error));
    }

    // What is there is never overwritten nor added to: a Data/ folder that
    // lost a file keeps its loss (the start then names the missing file), and
    // a Rop/ folder keeps the user's templates as they are.
    void whatIsThereIsLeftAlone()
    {
        const Settings settings(settingsFolder());
        const QString data = at("data");
        QVERIFY(writeFile(data + "/Data/Main_data.db", "the user's"));
        QVERIFY(writeFile(data + "/Rop/s1.rav", "edited"));
        QString error;
        QVERIFY2(DataFolder::prepare(data, shippedFolder(), settings, &error), qPrintable(error));
        QCOMPARE(readFile(data + "/Data/Main_data.db"), QByteArray("the user's"));
        QVERIFY(!QFileInfo::exists(data + "/Data/C_data.db"));
        QCOMPARE(QDir(data + "/Rop").entryList(QDir::Files), QStringList{"s1.rav"});
        QCOMPARE(readFile(data + "/Rop/s1.rav"), QByteArray("edited"));

        // Made afresh, a missing file is made beside the one that is there.
        QVERIFY2(DataFolder::makeMissingDatabases(data, settings.mainPassword(), settings.lookupPassword(), &error),
                 qPrintable(error));
        QCOMPARE(readFile(data + "/Data/Main_data.db"), QByteArray("the user's"));
        QVERIFY(QFileInfo(data + "/Data/C_data.db").size() > 0);
    }

    // On the office's server the data folder holds no databases.
    void noDatabaseFilesForTheServer()
    {
        const QString folder = settingsFolder();
        QSettings(Settings::fileName(folder), QSettings::IniFormat).setValue("database/backend", "postgresql");
        const Settings settings(folder);
        const QString data = at("data");
        QString error;
        QVERIFY2(DataFolder::prepare(data, shippedFolder(), settings, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(data + "/Data"));
        QVERIFY(QFileInfo::exists(data + "/Rop/s1.rav"));
    }

    void aDataFolderThatCannotBeMadeIsReported()
    {
        const Settings settings(settingsFolder());
        QVERIFY(writeFile(at("a-file"), "x"));
        const QString data = at("a-file/data");
        QString error;
        QVERIFY(!DataFolder::prepare(data, shippedFolder(), settings, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(data)) && error.contains("无法创建数据文件夹"), qPrintable(error));
    }

private:
    QString settingsFolder()
    {
        const QString folder = at("settings");
        QDir().mkpath(folder);
        return folder;
    }
    QString shippedFolder()
    {
        const QString folder = at("shipped");
        for (const char *name : {"s1", "s7"})
            writeFile(folder + "/Rop/" + name + ".rav", name);
        writeFile(folder + "/Rop/README", "not a template");
        return folder;
    }

    QString at(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(PlacesTest)
#include "tst_places.moc"
