#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#endif

namespace {

constexpr uid_t Nobody = 65534;

// While it lives, the file system checks this thread's access as an ordinary
// user's. Tests often run as root, whom no permission stops.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            setfsuid(Nobody);
            m_switched = true;
        }
#endif
    }
    ~AsOrdinaryUser()
    {
#ifdef Q_OS_LINUX
        if (m_switched)
            setfsuid(0);
#endif
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    // Whether permissions now stop this thread.
    static bool possible()
    {
#ifdef Q_OS_LINUX
        return true;
#else
        return geteuid() != 0;
#endif
    }

private:
    bool m_switched = false;
};

// What a file system entry is: its type and permission bits, and a regular
// file's bytes (read with the test's own rights).
struct Entry {
    mode_t mode = 0;
    QByteArray bytes;
    bool operator==(const Entry &) const = default;
};

Entry entryAt(const QString &path)
{
    Entry e;
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return e;
    e.mode = st.st_mode;
    if (S_ISREG(st.st_mode)) {
        const mode_t readable = st.st_mode | S_IRUSR;
        chmod(QFile::encodeName(path).constData(), readable & 07777);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            e.bytes = file.readAll();
        chmod(QFile::encodeName(path).constData(), st.st_mode & 07777);
    }
    return e;
}

void setMode(const QString &path, mode_t mode)
{
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// Bytes as a disk error or a wrong copy leaves them; NUL and high bytes included.
QByteArray randomBytes()
{
    std::mt19937 random(20080307);
    QByteArray bytes(512, '\0');
    for (char &c : bytes)
        c = char(random() & 0xff);
    return bytes;
}

// A desk that works on the office's server.
const QByteArray OnTheServer = "[database]\nbackend=postgresql\n\n[postgresql]\nhost=db.office\nport=5432\n";

// A program folder inside a folder that every user may enter, so that the
// ordinary user meets exactly the permissions each case sets.
struct Folders {
    QTemporaryDir base;
    QString program;
    QString ini;
    Folders()
    {
        setMode(base.path(), 0755);
        program = base.filePath("program");
        QDir().mkpath(program);
        setMode(program, 0755);
        ini = Settings::fileName(program);
    }
    ~Folders()
    {
        // Whatever a case did, the folder can be cleaned up.
        chmod(QFile::encodeName(program).constData(), 0755);
        chmod(QFile::encodeName(ini).constData(), 0600);
    }
};

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// How a case lays out the settings file in `f`.
bool makeCase(const QString &kind, const QByteArray &bytes, Folders &f)
{
    if (kind == "file")
        return write(f.ini, bytes);
    if (kind == "unreadable file")
        return write(f.ini, bytes) && chmod(QFile::encodeName(f.ini).constData(), 0) == 0;
    if (kind == "folder")
        return QDir().mkdir(f.ini) && chmod(QFile::encodeName(f.ini).constData(), 0755) == 0;
    if (kind == "folder that cannot be entered")
        return write(f.ini, bytes) && chmod(QFile::encodeName(f.program).constData(), 0) == 0;
    if (kind == "broken link")
        return QFile::link(f.base.filePath("moved-away.ini"), f.ini);
    if (kind == "pipe")
        return mkfifo(QFile::encodeName(f.ini).constData(), 0600) == 0;
    return false;
}

bool needsOrdinaryUser(const QString &kind)
{
    return kind == "unreadable file" || kind == "folder that cannot be entered";
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    // Each stops the start with a message naming the file and the reason,
    // and leaves the file (or whatever stands in its place) exactly as it was.
    void aFileThatCannotBeReadStopsTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("random bytes") << "file" << randomBytes() << QStringList{"已损坏", "不属于文本的字节"};
        QTest::newRow("a NUL byte in a line")
            << "file" << QByteArray("[database]\nbackend=postgresql\0\n", 31) << QStringList{"不属于文本的字节"};
        QTest::newRow("saved in GBK, not UTF-8")
            << "file" << QByteArray(OnTheServer + "[maker]\nweb_site=\xb9\xab\xcb\xbe\n") << QStringList{"UTF-8"};
        QTest::newRow("a line that is no setting")
            << "file" << QByteArray("[database]\nbackend=postgresql\nthe office server\n") << QStringList{"第 3 行", "名称=值"};
        QTest::newRow("a group never closed")
            << "file" << QByteArray("[database\nbackend=postgresql\n") << QStringList{"第 1 行"};
        QTest::newRow("an unknown backend")
            << "file" << QByteArray("[database]\nbackend=mysql\n") << QStringList{"database/backend", "“mysql”", "sqlite", "postgresql"};
        QTest::newRow("an empty backend")
            << "file" << QByteArray("[database]\nbackend=\n") << QStringList{"database/backend", "“”"};
        QTest::newRow("unreadable") << "unreadable file" << OnTheServer << QStringList{"无法读取", "读取它的权限"};
        QTest::newRow("in a folder that cannot be entered")
            << "folder that cannot be entered" << OnTheServer << QStringList{"无法查看", "文件夹的权限"};
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << QStringList{"是一个文件夹"};
        QTest::newRow("a link to nothing") << "broken link" << QByteArray() << QStringList{"链接", "不存在"};
        QTest::newRow("a pipe") << "pipe" << QByteArray() << QStringList{"不是普通文件"};
    }
    void aFileThatCannotBeReadStopsTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, said);
        if (needsOrdinaryUser(kind) && !AsOrdinaryUser::possible())
            QSKIP("permissions do not stop this user here");
        Folders f;
        QVERIFY(makeCase(kind, bytes, f));
        const Entry before = entryAt(f.ini);
        const Entry folderBefore = entryAt(f.program);

        QString problem;
        {
            std::optional<AsOrdinaryUser> user;
            if (needsOrdinaryUser(kind))
                user.emplace();
            problem = Settings(f.program).problem();
        }

        QVERIFY2(problem.contains(QDir::toNativeSeparators(f.ini)), qPrintable(problem));
        QVERIFY2(problem.contains("程序没有启动"), qPrintable(problem));
        for (const QString &part : said)
            QVERIFY2(problem.contains(part), qPrintable(problem));
        QVERIFY2(!problem.contains("db.office"), "the file's contents are not shown");
        QVERIFY(entryAt(f.ini) == before);
        QVERIFY(entryAt(f.program) == folderBefore);
        setMode(f.program, 0755);
        QCOMPARE(QDir(f.program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"tandrelcrm.ini"});
    }

    void aFileThatCanBeReadIsUsed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("backend");
        QTest::addColumn<QString>("host");
        QTest::newRow("the office server") << OnTheServer << int(Settings::Backend::Postgresql) << "db.office";
        QTest::newRow("byte order mark, Windows line ends")
            << QByteArray("\xEF\xBB\xBF[database]\r\nbackend=postgresql\r\n") << int(Settings::Backend::Postgresql)
            << "localhost";
        QTest::newRow("comments, blanks and any case")
            << QByteArray("; the desk by the window\n\n[database]\n  backend = PostgreSQL\n")
            << int(Settings::Backend::Postgresql) << "localhost";
        QTest::newRow("Chinese in UTF-8")
            << QByteArray("[maker]\nweb_site=https://例子.公司\n") << int(Settings::Backend::Sqlite) << "localhost";
        QTest::newRow("empty: every default") << QByteArray() << int(Settings::Backend::Sqlite) << "localhost";
    }
    void aFileThatCanBeReadIsUsed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, backend);
        QFETCH(QString, host);
        Folders f;
        QVERIFY(write(f.ini, bytes));
        const Settings settings(f.program);
        QVERIFY2(settings.problem().isEmpty(), qPrintable(settings.problem()));
        QCOMPARE(int(settings.backend()), backend);
        QCOMPARE(settings.server().host, host);
        QCOMPARE(entryAt(f.ini).bytes, bytes);
        QCOMPARE(entryAt(f.ini).mode & 0777, mode_t(0600));
        if (bytes.contains("web_site"))
            QCOMPARE(settings.webSite(), QString("https://例子.公司"));
    }

    // Only a missing file is made: with the defaults, for its owner only.
    void aMissingFileIsMadeWithTheDefaults()
    {
        Folders f;
        const Settings made(f.program);
        QVERIFY2(made.problem().isEmpty(), qPrintable(made.problem()));
        QCOMPARE(entryAt(f.ini).mode & 0777, mode_t(0600));
        const Settings read(f.program);
        QVERIFY2(read.problem().isEmpty(), qPrintable(read.problem()));
        QCOMPARE(read.backend(), Settings::Backend::Sqlite);
        QCOMPARE(read.mainPassword(), QString("pw5rt7#kem31d"));
        QCOMPARE(read.lookupPassword(), QString("mb#3tqwnf#k61e"));
    }

    // A folder where nothing may be written: the defaults hold for the run,
    // as they would with the file made.
    void aMissingFileThatCannotBeMadeLeavesTheDefaults()
    {
        if (!AsOrdinaryUser::possible())
            QSKIP("permissions do not stop this user here");
        Folders f;
        setMode(f.program, 0555);
        QString problem;
        Settings::Backend backend;
        {
            AsOrdinaryUser user;
            const Settings settings(f.program);
            problem = settings.problem();
            backend = settings.backend();
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(backend, Settings::Backend::Sqlite);
        QVERIFY(!QFile::exists(f.ini));
    }

    // The real program, started in a folder of its own by an ordinary user:
    // it shows the message before any window and ends with a failure, working
    // on no database meanwhile.
    void theProgramDoesNotStartOnIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("random bytes") << "file" << randomBytes() << "已损坏";
        QTest::newRow("unreadable, naming the office server") << "unreadable file" << OnTheServer << "无法读取";
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << "是一个文件夹";
    }
    void theProgramDoesNotStartOnIt()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
#ifndef Q_OS_LINUX
        QSKIP("starts the program with a preloaded library");
#endif
        const bool root = geteuid() == 0;
        if (root && QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is needed to start the program as an ordinary user");
        Folders f;
        const QString program = QDir(f.program).filePath("tandrelcrm");
        const QString answerer = QDir(f.program).filePath("answer-messages.so");
        QVERIFY(QFile::copy(QStringLiteral(TANDREL_DIST_DIR "/tandrelcrm"), program));
        QVERIFY(QFile::copy(QStringLiteral(TANDREL_ANSWER_MESSAGES), answerer));
        setMode(program, 0755);
        setMode(answerer, 0644);
        const QString home = f.base.filePath("home");
        QVERIFY(QDir().mkpath(home));
        setMode(home, 0700);
        // The folders are the user's own: the program could make its
        // databases there if it went on.
        if (root) {
            for (const QString &own : {home, f.program})
                QVERIFY(chown(QFile::encodeName(own).constData(), Nobody, Nobody) == 0);
        }
        QVERIFY(makeCase(kind, bytes, f));
        const Entry before = entryAt(f.ini);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", home);
        env.insert("HOME", home);
        env.insert("TANDREL_QUIT_WHEN_SHOWN", "1");  // a program that wrongly starts ends anyway
        // In a sanitizer build the answerer brings the sanitizer's runtime along
        // ahead of the program's own link order.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        QProcess p;
        p.setProcessEnvironment(env);
        // Only the program itself gets the answerer, not the tools that start it.
        const QStringList withAnswerer{"LD_PRELOAD=" + answerer, program};
        if (root)
            p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", "env"} + withAnswerer);
        else
            p.start("env", withAnswerer);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("the program neither started nor ended");
        }
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() != 0, qPrintable(errors));

        QList<QJsonObject> shown;
        for (const QString &line : errors.split('\n')) {
            if (line.startsWith("answered message: "))
                shown << QJsonDocument::fromJson(line.mid(18).toUtf8()).object();
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]["icon"].toInt(), int(QMessageBox::Critical));
        QCOMPARE(shown[0]["title"].toString(), QString("Tandrel CRM"));
        const QString text = shown[0]["text"].toString();
        QVERIFY2(text.contains(QDir::toNativeSeparators(f.ini)) && text.contains(said), qPrintable(text));

        QVERIFY(entryAt(f.ini) == before);
        QVERIFY(!QFile::exists(QDir(f.program).filePath("Data")));
    }
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
