/*
 * Runs the tandrel-server command line tool as a separate process and judges it by exit code,
 * printed text and what the database holds afterwards. Tests put the server's schemas into a known
 * state first, build SQLite files in a temporary folder where a copy is wanted, run the tool, and
 * then read the server over a connection of their own. The copy is checked by turning both sides
 * into text rows and comparing them table by table. The tests share one database, so each that
 * depends on its contents resets or drops the schemas itself.
 */
#include "AppFixture.h"
#include "TestServer.h"
#include "bench/DataGenerator.h"
#include "data/Schema.h"
#include "data/Server.h"
#include "data/TData_in.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exit code is -1 when the process crashed, a value that none of the expected codes can match.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the server tool as an office would, on this test program's database.
Run tool(const QStringList &arguments)
{
    const Server::Address a = TestServer::address();
    QProcess p;
    // The connection options come first and the command with its own arguments last, so callers
    // pass just the command, as in {"check"}.
    p.start(QStringLiteral(TANDREL_BUILD_DIR "/tandrel-server"),
            QStringList{"--host", a.host, "--port", QString::number(a.port), "--dbname", a.database, "--user", a.user}
                + arguments);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

// A program folder with SQLite files, whatever the tests run against.
struct SqliteFolder {
    // Deletes the folder when the struct is destroyed, so the struct has to outlive the tool's run
    // and any connection to the files.
    QTemporaryDir dir;
    bool make()
    {
        // SQLite creates a missing file but not a missing folder, so Data must exist before the
        // databases are made.
        QDir(dir.path()).mkpath("Data");
        QString error;
        const bool ok = Schema::createMainDatabase(TData_in::mainFile(dir.path()), "m", &error)
                        && Schema::createLookupDatabase(TData_in::lookupFile(dir.path()), "l", &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }
    // The caller closes the connection, lets its handles go out of scope and then calls
    // removeDatabase with the same name.
    QSqlDatabase open(const QString &file, const QString &name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        db.open();
        return db;
    }
};

// Every row of a table in key order, each value with its null-ness.
QStringList rows(const QSqlDatabase &db, const QString &table, const QString &order)
{
    QSqlQuery q(db);
    // A failed query is returned as a single line of text, so the reason appears in the
    // comparison's output.
    if (!q.exec(QString("select * from %1 order by %2").arg(table, order)))
        return {"error: " + q.lastError().text()};
    QStringList out;
    while (q.next()) {
        QStringList values;
        // Null and empty text must stay apart: for the row added to atc1 below, the null a2
        // becomes "<null>" while the empty a3 becomes "a3=". The field name also makes a swapped
        // column visible.
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? "<null>" : q.record().fieldName(i) + "=" + q.value(i).toString());
        out << values.join('|');
    }
    return out;
}

// Holds a checking connection for as long as the object lives. If the server can't be opened, db
// stays an invalid handle and isOpen() is false.
struct ServerConnection {
    QString name = "tool-test-check";
    QSqlDatabase db;
    ServerConnection()
    {
        QString error;
        // Server::open registers the connection under the name; passing false fetches that handle
        // without trying to open it again.
        if (Server::open(name, TestServer::address(), "public", &error))
            db = QSqlDatabase::database(name, false);
        else
            qWarning("%s", qPrintable(error));
    }
    ~ServerConnection()
    {
        // The member still refers to the connection while the destructor body runs, so it is
        // emptied before the name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

// Gives the first column of the first row as text, so callers compare with strings such as "0". A
// failed query or an empty result gives text starting with "error: " instead.
QString scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : "error: " + q.lastError().text();
}

} // namespace

class ServerToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(TestServer::active(), "runs against the test server only (see ./test)");
    }

    // The steps build on each other: check fails on the bare database, create-schema fills it,
    // check then passes, and a second create-schema is refused.
    void createSchemaOnlyOnAnEmptyDatabase()
    {
        QString error;
        QVERIFY2(TestServer::dropSchemas(&error), qPrintable(error));
        Run check = tool({"check"});
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.err.contains("create-schema"), qPrintable(check.err));

        Run made = tool({"create-schema"});
        QCOMPARE(made.exitCode, 0);
        QVERIFY2(made.out.contains("main_data") && made.out.contains("c_data"), qPrintable(made.out));
        QCOMPARE(tool({"check"}).exitCode, 0);

        Run again = tool({"create-schema"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("already"), qPrintable(again.err));
    }

    // Starts the process directly, because tool() adds the address options itself and they would
    // hide whether the settings file was used.
    void settingsFileNamesTheServer()
    {
        QString error;
        QVERIFY2(TestServer::resetSchemas(&error), qPrintable(error));
        ProgramFolder folder;  // its settings choose the test server
        QProcess p;
        p.start(QStringLiteral(TANDREL_BUILD_DIR "/tandrel-server"), {"--settings", folder.file("tandrelcrm.ini"), "check"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }

    void demoDataMovesWithEveryRow()
    {
        QString error;
        QVERIFY2(TestServer::resetSchemas(&error), qPrintable(error));
        SqliteFolder files;
        QVERIFY(files.make());
        DataGenerator generator(files.dir.path(), "m", "l", 7);
        QVERIFY2(generator.fill(DataGenerator::demoSizes(), &error), qPrintable(error));
        {
            // Values the generator does not make: nulls, quotes, backslashes, a gap in the keys.
            QSqlDatabase main = files.open(TData_in::mainFile(files.dir.path()), "gen-main");
            QSqlQuery q(main);
            // The key 100000 leaves a wide gap after the generated rows, and the new key checked
            // at the end depends on it.
            QVERIFY(q.exec("insert into atc1 (aid, a1, a2, a3) values (100000, 'O''Hara \\ 50%', null, '')"));
            // The large number doesn't fit into 32 bits, whose signed limit is about 2.1 billion,
            // so a copy through a narrower type would show.
            QVERIFY(q.exec("insert into vtv4 (o1, o5) values ('大数', 9000000000000)"));
            QVERIFY(q.exec("update ptp1 set watts = '1'"));
            main.close();
            QSqlDatabase lookup = files.open(TData_in::lookupFile(files.dir.path()), "gen-lookup");
            QVERIFY(QSqlQuery(lookup).exec("insert into vx9 (mc1) values ('自定义')"));
            lookup.close();
        }
        // Done after the block, once the database and query handles inside it are destroyed.
        QSqlDatabase::removeDatabase("gen-main");
        QSqlDatabase::removeDatabase("gen-lookup");

        Run copy = tool({"copy-sqlite", files.dir.path()});
        QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));

        ServerConnection server;
        QVERIFY(server.db.isOpen());
        {
            QSqlDatabase main = files.open(TData_in::mainFile(files.dir.path()), "copied-main");
            QSqlDatabase lookup = files.open(TData_in::lookupFile(files.dir.path()), "copied-lookup");
            QList<QPair<QString, QString>> tables;  // table, key
            // Each table is paired with the column to sort by, since neither database promises an
            // order without one and the rows are compared by position.
            for (const Schema::Table &t : Schema::mainTables())
                tables.append(qMakePair(QString(t.name), QString(t.key)));
            tables.append(qMakePair(QString("ptp1"), QString("watts")));
            for (const QString &t : Schema::lookupTableNames())
                tables.append(qMakePair(t, QString("mcid")));
            for (const auto &[table, key] : tables) {
                // The prefix decides both the SQLite file and the schema: vx9 is read from the
                // lookup file and compared with c_data.vx9, while atc1 comes from the main file
                // and is compared with main_data.atc1.
                const bool isLookup = table.startsWith("vx");
                const QString onServer = (isLookup ? "c_data." : "main_data.") + table;
                const QStringList inFile = rows(isLookup ? lookup : main, table, key);
                QCOMPARE(rows(server.db, onServer, key), inFile);
                // The tool reports each table's count, read and written alike.
                const QString line = QString("%1 %2 %3").arg(onServer, -16).arg(inFile.size(), 10).arg(inFile.size(), 10);
                // The name is padded on the right to 16 characters and the counts on the left to
                // 10. For instance, main_data.atc1 has 14 characters and gets two spaces before
                // the separating one.
                QVERIFY2(copy.out.contains(line), qPrintable(line + "\n" + copy.out));
            }
            // Two empty tables would compare as equal, so this makes sure that the comparison had
            // real rows to work on.
            QVERIFY(rows(main, "atc1", "aid").size() > 100);
            main.close();
            lookup.close();
        }
        QSqlDatabase::removeDatabase("copied-main");
        QSqlDatabase::removeDatabase("copied-lookup");

        // Vacuumed after the copy: a list's keys come from the index alone.
        QVERIFY2(copy.out.contains("Vacuumed the copied tables."), qPrintable(copy.out));
        // PostgreSQL sets last_vacuum for a vacuum run by command and keeps automatic ones in
        // another column, so background work can't satisfy this.
        QCOMPARE(scalar(server.db, "select count(*) from pg_stat_user_tables where schemaname = 'main_data' "
                                   "and relname = 'atc1' and last_vacuum is not null"),
                 QString("1"));

        // New rows on the server get keys after the copied ones.
        QSqlQuery insert(server.db);
        QVERIFY(insert.exec("insert into main_data.atc1 (a1) values ('新') returning aid"));
        QVERIFY(insert.next());
        // The highest copied key is 100000, so the next must be 100001. A key counter left behind
        // by the copy would hand out a number from below that.
        QCOMPARE(insert.value(0).toLongLong(), 100001LL);

        // A second copy would mix two offices' data: refused, nothing changes.
        const QString before = scalar(server.db, "select count(*) from main_data.atc1");
        // The same folder is offered again, now that the server holds its rows plus the one just
        // inserted.
        Run twice = tool({"copy-sqlite", files.dir.path()});
        QCOMPARE(twice.exitCode, 1);
        QVERIFY2(twice.err.contains("already holds data"), qPrintable(twice.err));
        QCOMPARE(scalar(server.db, "select count(*) from main_data.atc1"), before);
    }

    void failedCopyLeavesTheServerAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // The expected text names the table and the place of the bad rows, so an office can find
        // them in its own file.
        QTest::newRow("text in a whole-number column") << "text" << "main_data.vtv4, rows oid=";
        QTest::newRow("fraction in a whole-number column") << "fraction" << "not a whole number";
        QTest::newRow("lookup file missing") << "missing" << "C_data.db: no such file";
        QTest::newRow("no schema on the server") << "no schema" << "run create-schema first";
    }
    // The damage is done in two stages: bad values go in while the SQLite file is open, and the
    // lookup file or the schemas are removed once it is closed.
    void failedCopyLeavesTheServerAsItWas()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QString error;
        QVERIFY2(TestServer::resetSchemas(&error), qPrintable(error));
        SqliteFolder files;
        QVERIFY(files.make());
        {
            QSqlDatabase main = files.open(TData_in::mainFile(files.dir.path()), "damaged");
            QSqlQuery q(main);
            // This row is good in every case, so finding none of it on the server afterwards shows
            // that a partial copy was not kept.
            QVERIFY(q.exec("insert into atc1 (a1) values ('甲')"));
            // SQLite stores a value that doesn't fit the column's declared type as it is, so both
            // inserts succeed there and the trouble appears only when the tool copies.
            if (damage == "text")
                QVERIFY(q.exec("insert into vtv4 (o1, o5) values ('x', 'abc')"));
            if (damage == "fraction")
                QVERIFY(q.exec("insert into vtv4 (o1, o5) values ('x', 2.5)"));
            main.close();
        }
        QSqlDatabase::removeDatabase("damaged");
        if (damage == "missing")
            QVERIFY(QFile::remove(TData_in::lookupFile(files.dir.path())));
        if (damage == "no schema")
            QVERIFY(TestServer::dropSchemas(&error));

        Run copy = tool({"copy-sqlite", files.dir.path()});
        QCOMPARE(copy.exitCode, 1);
        QVERIFY2(copy.err.contains(reason) && copy.err.contains("nothing was copied"), qPrintable(copy.err));
        // Without the schemas there are no tables left to count.
        if (damage == "no schema")
            return;
        ServerConnection server;
        QCOMPARE(scalar(server.db, "select count(*) from main_data.atc1"), QString("0"));
        // A fresh lookup table is not empty: it holds its initial entries, so their number is
        // expected here rather than zero.
        QCOMPARE(scalar(server.db, "select count(*) from c_data.vx1"), QString::number(Schema::initialEntries(1).size()));
        QCOMPARE(scalar(server.db, "select watts from main_data.ptp1"), QString("0"));
    }

    void unknownCommandShowsTheUsage()
    {
        // A wrong command line gives exit code 2, which sets it apart from the 1 that a refused or
        // failed command gives.
        Run r = tool({"copy-everything"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("copy-sqlite <folder>"), qPrintable(r.err));
    }
};

QTEST_MAIN(ServerToolTest)
#include "tst_servertool.moc"
