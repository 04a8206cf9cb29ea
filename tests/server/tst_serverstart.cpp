/*
 * Starts the application against a live PostgreSQL test server and checks both outcomes: a refused
 * start leaves no forms and a usable message, and a good start opens the tables. A test bends the
 * ini file of its own program folder, the process environment or the server's schemas, then builds
 * Settings and calls Forms::create, so the bending has to come first. The environment is shared by
 * the whole process, which is why it is wiped after each test. The last test goes further and runs
 * two copies of the built program, watching their connections from the server's side.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TestServer.h"
#include "app/Forms.h"
#include "app/Ta_main.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>

namespace {

// The QSettings object is a temporary that dies at the end of the statement, and its destructor
// writes the change to disk. The ini file is therefore up to date before the caller goes on to
// build Settings from it.
void setValue(const ProgramFolder &folder, const QString &key, const QVariant &value)
{
    QSettings(folder.file("tandrelcrm.ini"), QSettings::IniFormat).setValue(key, value);
}

// A loopback port where nothing listens.
int closedPort()
{
    QTcpServer server;
    // No port is given, so the system picks a free one. The number is read before the local server
    // is destroyed, and its destruction closes the port again.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class ServerStartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(TestServer::active(), "runs against the test server only (see ./test)");
    }

    void cleanup()
    {
        // Qt Test runs this after each data row too, even a failed one, so a wrong password set
        // for one row cannot spoil the login of the next.
        for (const char *name : {"PGPASSWORD", "PGHOST", "PGPORT", "PGSERVICE", "PGSERVICEFILE"})
            qunsetenv(name);
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    // Each stops the start before any window exists, with a message naming the server.
    void startStopsWithAClearMessage_data()
    {
        // The first column picks the fault to set up; the second lists fragments that must all
        // occur in the error text, in any order.
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("server not reachable") << "port" << QStringList{"无法连接", "没有响应", "127.0.0.1:"};
        QTest::newRow("wrong password") << "password" << QStringList{"拒绝了登录", "PGPASSWORD", "tandrel@127.0.0.1:"};
        QTest::newRow("unknown user") << "user" << QStringList{"拒绝了登录", "stranger@127.0.0.1:"};
        QTest::newRow("no such database") << "database" << QStringList{"拒绝了登录", "no_such_office"};
        QTest::newRow("no schema") << "no schema" << QStringList{"没有 Tandrel CRM 的数据表", "main_data.atc1", "create-schema"};
        QTest::newRow("a table missing") << "table" << QStringList{"c_data.vx7", "create-schema"};
        // The program's own start connects for the lookup lists only once the
        // window shows; their tables are checked before it all the same.
        QTest::newRow("a lookup table missing, first view")
            << "table, first view" << QStringList{"c_data.vx7", "create-schema"};
        QTest::newRow("no database name") << "empty database" << QStringList{"设置不完整"};
        QTest::newRow("port not a number") << "port text" << QStringList{"设置不完整"};
        QTest::newRow("unknown backend") << "backend" << QStringList{"database/backend", "mysql"};
    }
    // One branch sets up one fault, before Settings reads the ini file. The prefix "table" matches
    // two rows, "table" and "table, first view": both drop the same table, and the ending decides
    // later which lists the start asks for.
    void startStopsWithAClearMessage()
    {
        QFETCH(QString, trouble);
        QFETCH(QStringList, said);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        QString error;
        if (trouble == "port")
            setValue(folder, "postgresql/port", closedPort());
        else if (trouble == "password")
            qputenv("PGPASSWORD", "not the password");  // libpq takes it before the password file
        else if (trouble == "user")
            setValue(folder, "postgresql/user", "stranger");
        else if (trouble == "database")
            setValue(folder, "postgresql/database", "no_such_office");
        else if (trouble == "no schema")
            QVERIFY(TestServer::dropSchemas(&error));
        else if (trouble == "empty database")
            setValue(folder, "postgresql/database", "");
        else if (trouble == "port text")
            setValue(folder, "postgresql/port", "fifty");
        else if (trouble == "backend")
            setValue(folder, "database/backend", "mysql");
        else if (trouble.startsWith("table")) {
            // A good start is needed here, because the table is dropped through the program's own
            // lookup connection. These forms are gone at the end of the branch, before the
            // connection names are recorded.
            Forms forms;
            Settings settings(folder.path());
            QVERIFY(forms.create(folder.path(), settings, &error));
            QVERIFY(QSqlQuery(forms.Data_in->Con_c()).exec("drop table vx7"));
        }
        // The names registered before the failing start are the yardstick for the last check.
        const QStringList before = QSqlDatabase::connectionNames();
        {
            // The inner block destroys Settings and Forms before the connection names are
            // compared.
            Settings settings(folder.path());
            Forms forms;
            const auto lists = trouble.endsWith("first view") ? TData_in::Lists::FirstView : TData_in::Lists::All;
            // A failed create must leave both pointers null, so callers can't meet a half-built
            // program.
            QVERIFY(!forms.create(folder.path(), settings, &error, lists));
            QVERIFY(!forms.a_main);
            QVERIFY(!forms.Data_in);
        }
        for (const QString &part : said)
            QVERIFY2(error.contains(part), qPrintable(error));
        QVERIFY2(!error.contains("not the password"), "the password is never shown");
        // A refused start must also take back the connections it registered, or a retry would find
        // their names still in use.
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

    // A first-view start connects for the lookup lists after the window
    // shows. Refused then, the reason names the server and no lookup list is
    // read; the next attempt connects.
    void lookupConnectionRefusedAfterAFirstViewStart()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        Settings settings(folder.path());
        Forms forms;
        QString error;
        QVERIFY2(forms.create(folder.path(), settings, &error, TData_in::Lists::FirstView), qPrintable(error));
        // The main connection is up and its list is read, while the lookup list is still waiting
        // for openRemainingLists.
        QVERIFY(forms.Data_in->atc1_all->isOpen());
        QVERIFY(!forms.Data_in->vx(1)->isOpen());

        // libpq reads the variable when a connection is made, so the open main connection carries
        // on and just the new lookup connection is refused.
        qputenv("PGPASSWORD", "not the password");
        QVERIFY(!forms.Data_in->openRemainingLists(&error));
        QVERIFY2(error.contains("拒绝了登录") && error.contains("tandrel@127.0.0.1:"), qPrintable(error));
        QVERIFY2(!error.contains("not the password"), "the password is never shown");
        QVERIFY(!forms.Data_in->vx(1)->isOpen());

        // With the variable gone, libpq can use the password file again. Nothing else is reset, so
        // this also shows that the failed attempt left the object able to try again.
        qunsetenv("PGPASSWORD");
        // The text of the refused attempt is cleared so that a failure message here can't be the
        // old one.
        error.clear();
        QVERIFY2(forms.Data_in->openRemainingLists(&error), qPrintable(error));
        QVERIFY(forms.Data_in->vx(1)->isOpen());
        QVERIFY(forms.Data_in->vx(1)->rowCount() > 0);
        QVERIFY(forms.Data_in->atc2_all->isOpen());
    }

    // Where the settings leave the server's address empty, libpq's own
    // defaults and lists of servers lead to it.
    void libpqFindsTheServer_data()
    {
        QTest::addColumn<QString>("host");  // the settings' values
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("service");  // the service file's text, when one is used
        const Server::Address a = TestServer::address();
        const QString port = QString::number(a.port);
        QTest::newRow("PGHOST and PGPORT") << "" << "" << QStringList{"PGHOST=" + a.host, "PGPORT=" + port} << "";
        // The first entry starts with a slash, so libpq takes it as a socket folder, fails there
        // and moves on to the next. The single port applies to both entries.
        QTest::newRow("second of two servers")
            << "/no/such/socket/folder," + a.host << port << QStringList() << "";
        // PGSERVICE picks the section by name, and PGSERVICEFILE, set in the test itself, tells
        // libpq which file to look in.
        QTest::newRow("service file") << "" << "" << QStringList{"PGSERVICE=office"}
                                      << QString("[office]\nhost=%1\nport=%2\n").arg(a.host, port);
    }
    void libpqFindsTheServer()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QStringList, environment);
        QFETCH(QString, service);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        // Empty values are written too, replacing whatever address the fixture's ini file holds;
        // otherwise libpq's defaults would not be put to use.
        setValue(folder, "postgresql/host", host);
        setValue(folder, "postgresql/port", port);
        if (!service.isEmpty()) {
            // The file object goes out of scope at the end of this block, which flushes and closes
            // it before libpq reads the service file.
            QFile file(folder.file("pg_service.conf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(service.toUtf8());
            qputenv("PGSERVICEFILE", folder.file("pg_service.conf").toLocal8Bit());
        }
        // Splits at the first equals sign: "PGPORT=5432" gives the name "PGPORT" and the value
        // "5432". Later equals signs would stay in the value.
        for (const QString &variable : environment)
            qputenv(variable.section('=', 0, 0).toLatin1(), variable.section('=', 1).toLocal8Bit());
        Settings settings(folder.path());
        Forms forms;
        QString error;
        QVERIFY2(forms.create(folder.path(), settings, &error), qPrintable(error));
        QVERIFY(forms.Data_in);
    }

    // A server that does not answer where libpq's defaults lead is named as
    // libpq found it.
    void unreachableServerIsNamedAsLibpqFoundIt()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        setValue(folder, "postgresql/host", "");
        setValue(folder, "postgresql/port", "");
        const QString port = QString::number(closedPort());
        qputenv("PGHOST", "127.0.0.1");
        qputenv("PGPORT", port.toLatin1());
        Settings settings(folder.path());
        Forms forms;
        QString error;
        QVERIFY(!forms.create(folder.path(), settings, &error));
        // The settings hold no address, so the host and port in the message can only come from
        // what libpq resolved.
        QVERIFY2(error.contains("没有响应") && error.contains("@127.0.0.1:" + port + "/"), qPrintable(error));
    }

    // Two desktops start the real program with the same server settings (each
    // as a user of its own: one copy runs per user).
    void twoProgramsStartOnOneServer()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        {
            // The office has seen the quick-start guide already.
            Forms forms;
            // This start lives in a block of its own, so its forms are gone before the two
            // programs are launched.
            Settings settings(folder.path());
            QString error;
            QVERIFY2(forms.create(folder.path(), settings, &error), qPrintable(error));
            QVERIFY(QSqlQuery(forms.Data_in->Con_data()).exec("update ptp1 set watts = '1'"));
        }
        QTemporaryDir one, two;
        QList<QProcess *> programs;
        for (QTemporaryDir *desktop : {&one, &two}) {
            // Each desktop gets its own copy of the program beside its own copy of the ini file,
            // so the two share nothing but the server.
            QVERIFY(QFile::copy(QStringLiteral(TANDREL_DIST_DIR "/tandrelcrm"), desktop->filePath("tandrelcrm")));
            QVERIFY(QFile::setPermissions(desktop->filePath("tandrelcrm"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QVERIFY(QFile::copy(folder.file("tandrelcrm.ini"), desktop->filePath("tandrelcrm.ini")));
            QVERIFY(QDir(desktop->path()).mkpath("run"));
            // A runtime folder is expected to be open to its owner alone, and Qt complains about
            // wider permissions.
            QFile::setPermissions(desktop->filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_RUNTIME_DIR", desktop->filePath("run"));  // one user each
            // The offscreen platform lets the windows show without a display.
            env.insert("QT_QPA_PLATFORM", "offscreen");
            auto *p = new QProcess(this);
            p->setProcessEnvironment(env);
            p->start(desktop->filePath("tandrelcrm"));
            programs << p;
        }
        // Both stay up, each with its two connections to the office's database.
        QSqlDatabase watcher = QSqlDatabase::addDatabase("QPSQL", "watcher");
        // The watcher is a plain connection that sets no application name of its own, so the count
        // below is meant to cover the programs alone.
        const Server::Address a = TestServer::address();
        watcher.setHostName(a.host);
        watcher.setPort(a.port);
        watcher.setUserName(a.user);
        watcher.setDatabaseName(a.database);
        QVERIFY(watcher.open());
        auto connections = [&] {
            QSqlQuery q(watcher);
            q.exec("select count(*) from pg_stat_activity where datname = current_database() "
                   "and application_name = 'tandrelcrm'");
            // A failed query gives -1, which can't equal the expected count, so the wait simply
            // tries again.
            return q.next() ? q.value(0).toInt() : -1;
        };
        // Two programs with two connections each make 4. The count is polled for up to 60 seconds,
        // since the lookup connections may follow only after the windows show.
        QTRY_COMPARE_WITH_TIMEOUT(connections(), 4, 60000);
        for (QProcess *p : programs) {
            // Connections alone don't prove the program survived its start, so the process state
            // is checked as well.
            QCOMPARE(p->state(), QProcess::Running);
            p->kill();
            p->waitForFinished();
        }
        watcher.close();
        // removeDatabase needs all handles to the connection gone, so the variable is emptied
        // first; Qt warns about a connection still in use otherwise.
        watcher = QSqlDatabase();
        QSqlDatabase::removeDatabase("watcher");
        // Neither made database files of its own.
        QVERIFY(!QFile::exists(one.filePath("Data/Main_data.db")));
        QVERIFY(!QFile::exists(two.filePath("Data/Main_data.db")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below
// it.
QTEST_MAIN(ServerStartTest)
#include "tst_serverstart.moc"
