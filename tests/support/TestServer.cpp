#include "TestServer.h"

#include "data/Schema.h"
#include "data/Settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace TestServer {

namespace {

QString databaseName()
{
    static const QString name = QStringLiteral("tandrel_test_%1_%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    return name;
}

Server::Address serverAt(const QString &database)
{
    Server::Address a;
    a.host = qEnvironmentVariable("TANDREL_TEST_PG_HOST");
    a.port = qEnvironmentVariableIntValue("TANDREL_TEST_PG_PORT");
    a.user = qEnvironmentVariable("TANDREL_TEST_PG_USER");
    a.database = database;
    return a;
}

// Runs `statements` on `database` through a connection of their own.
bool runOn(const QString &database, const QStringList &statements, QString *error)
{
    const QString connection = QStringLiteral("test-admin-") + QUuid::createUuid().toString();
    bool ok = Server::open(connection, serverAt(database), QStringLiteral("public"), error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                *error = q.lastError().text();
                ok = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// The connection that resets the schemas, kept open for the whole test
// program, under a name of its own: tests count the program's connections.
const char ResetConnection[] = "test-reset";

void dropDatabase()
{
    QSqlDatabase::database(QLatin1String(ResetConnection), false).close();
    QSqlDatabase::removeDatabase(QLatin1String(ResetConnection));
    QString error;
    runOn(QStringLiteral("postgres"), {QStringLiteral("drop database if exists %1 with (force)").arg(databaseName())}, &error);
}

bool ensureDatabase(QString *error)
{
    static bool made = false;
    if (made)
        return true;
    if (!active() || serverAt({}).port == 0) {
        *error = QStringLiteral("no test server: TANDREL_TEST_PG_HOST/_PORT/_USER are set by ./test");
        return false;
    }
    made = runOn(QStringLiteral("postgres"), {QStringLiteral("create database %1").arg(databaseName())}, error);
    if (made)
        qAddPostRoutine(dropDatabase);
    return made;
}

// Every query below reads the catalogue of the program's two schemas.
const char SchemasOfTheProgram[] = "with programs as (select oid, nspname from pg_namespace where nspname in (?, ?)) ";

bool readRows(QSqlDatabase &db, const QString &sql, QStringList *rows, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QLatin1String(SchemasOfTheProgram) + sql)) {
        *error = q.lastError().text();
        return false;
    }
    q.addBindValue(QString::fromLatin1(Server::MainSchema));
    q.addBindValue(QString::fromLatin1(Server::LookupSchema));
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    rows->clear();
    while (q.next())
        *rows << q.value(0).toString();
    return true;
}

// A description of the two schemas from the catalogue: their tables, columns,
// indexes, sequences, constraints, triggers and functions. When it is
// as the schemas were made, emptying the tables gives the state of a fresh
// schema.
bool shapeOf(QSqlDatabase &db, QString *shape, QString *error)
{
    QStringList rows;
    const bool ok = readRows(
        db,
        QStringLiteral(
            "select 'relation ' || n.nspname || '.' || c.relname || ' ' || c.relkind::text "
            "  from pg_class c join programs n on n.oid = c.relnamespace "
            "union all select 'column ' || a.attrelid::regclass::text || '.' || a.attname || ' ' "
            "    || format_type(a.atttypid, a.atttypmod) || ' ' || a.attnotnull::text || ' ' "
            "    || a.attidentity::text || ' ' || a.attcollation::regcollation::text || ' ' "
            "    || coalesce(pg_get_expr(d.adbin, d.adrelid), '') "
            "  from pg_attribute a join pg_class c on c.oid = a.attrelid join programs n on n.oid = c.relnamespace "
            "  left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
            "  where a.attnum > 0 and not a.attisdropped "
            "union all select 'index ' || pg_get_indexdef(i.indexrelid) "
            "  from pg_index i join pg_class c on c.oid = i.indexrelid join programs n on n.oid = c.relnamespace "
            "union all select 'constraint ' || c.conrelid::regclass::text || ' ' || c.conname || ' ' "
            "    || pg_get_constraintdef(c.oid) "
            "  from pg_constraint c join programs n on n.oid = c.connamespace "
            "union all select 'trigger ' || t.tgrelid::regclass::text || ' ' || t.tgname "
            "  from pg_trigger t join pg_class c on c.oid = t.tgrelid join programs n on n.oid = c.relnamespace "
            "  where not t.tgisinternal "
            "union all select 'function ' || p.oid::regprocedure::text "
            "  from pg_proc p join programs n on n.oid = p.pronamespace "
            "order by 1"),
        &rows, error);
    if (ok)
        *shape = rows.join(QLatin1Char('\n'));
    return ok;
}

// The tables of the two schemas, named with their schema.
bool tablesOf(QSqlDatabase &db, QStringList *tables, QString *error)
{
    return readRows(db,
                    QStringLiteral("select quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
                                   "  from pg_class c join programs n on n.oid = c.relnamespace "
                                   "  where c.relkind in ('r', 'p') order by 1"),
                    tables, error);
}

// Where the initial contents of a fresh schema are kept aside.
const char FreshCopies[] = "tandrel_test_fresh";

// Keeps the initial contents of the fresh schemas aside, and writes the one
// statement that empties every table, starts the keys again where the fresh
// schemas start them (the key columns are identities, which RESTART IDENTITY
// resets) and puts the initial contents back with their keys.
bool prepareEmptying(QSqlDatabase &db, const QStringList &tables, QString *statement, QString *error)
{
    QStringList steps{QStringLiteral("truncate table %1 restart identity cascade").arg(tables.join(QStringLiteral(", ")))};
    QSqlQuery q(db);
    const auto run = [&q, error](const QString &sql) {
        if (q.exec(sql))
            return true;
        *error = q.lastError().text();
        return false;
    };
    if (!run(QStringLiteral("set client_min_messages to warning"))
        || !run(QStringLiteral("drop schema if exists %1 cascade").arg(QLatin1String(FreshCopies)))
        || !run(QStringLiteral("create schema %1").arg(QLatin1String(FreshCopies))))
        return false;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString copy = QStringLiteral("%1.t%2").arg(QLatin1String(FreshCopies)).arg(i);
        if (!run(QStringLiteral("create table %1 as select * from %2").arg(copy, tables[i]))
            || !run(QStringLiteral("select exists (select 1 from %1)").arg(copy)))
            return false;
        if (q.next() && q.value(0).toBool())
            steps << QStringLiteral("insert into %1 select * from %2").arg(tables[i], copy);
    }
    QStringList counters;
    if (!readRows(db,
                  QStringLiteral("select 'perform setval(' "
                                 "    || quote_literal(quote_ident(schemaname) || '.' || quote_ident(sequencename)) "
                                 "    || ', ' || last_value || ')' "
                                 "  from pg_sequences where schemaname in (select nspname from programs) "
                                 "    and last_value is not null"),
                  &counters, error))
        return false;
    steps += counters;
    *statement = QStringLiteral("do $$ begin %1; end $$").arg(steps.join(QStringLiteral("; ")));
    return true;
}

// The reset connection, opened again when a test cut it. A connection left
// in a transaction by a failed test would hold the tables for ever: the next
// reset fails instead of hanging.
QSqlDatabase resetConnection(QString *error)
{
    const QString name = QLatin1String(ResetConnection);
    QSqlDatabase db = QSqlDatabase::database(name, false);
    const QString setUp = QStringLiteral("set lock_timeout = '30s'");
    if (db.isOpen() && QSqlQuery(db).exec(setUp))
        return db;
    if (!db.isValid()) {
        const Server::Address a = address();
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(a.host);
        db.setPort(a.port);
        db.setUserName(a.user);
        db.setDatabaseName(a.database);
        db.setConnectOptions(QStringLiteral("application_name=tandrel-tests"));
    }
    db.close();
    if (!db.open()) {
        *error = db.lastError().text();
        return db;
    }
    QSqlQuery q(db);
    if (!q.exec(setUp)) {
        *error = q.lastError().text();
        db.close();
    }
    return db;
}

} // namespace

bool active()
{
    return qEnvironmentVariable("TANDREL_TEST_BACKEND") == QLatin1String("postgresql");
}

Server::Address address()
{
    return serverAt(databaseName());
}

bool dropSchemas(QString *error)
{
    if (!ensureDatabase(error))
        return false;
    return runOn(databaseName(),
                 {QStringLiteral("set client_min_messages to warning"),
                  QStringLiteral("drop schema if exists %1 cascade").arg(QLatin1String(Server::MainSchema)),
                  QStringLiteral("drop schema if exists %1 cascade").arg(QLatin1String(Server::LookupSchema))},
                 error);
}

bool resetSchemas(QString *error)
{
    if (!ensureDatabase(error))
        return false;
    QSqlDatabase db = resetConnection(error);
    if (!db.isOpen())
        return false;
    // What the schemas look like when made afresh, and the statement that
    // empties them again.
    static QString freshShape;
    static QString emptying;
    QString shape;
    if (!freshShape.isEmpty() && shapeOf(db, &shape, error) && shape == freshShape) {
        QSqlQuery q(db);
        if (q.exec(emptying))
            return true;
        *error = q.lastError().text();
        return false;
    }
    // The first time, or after a test changed the schemas (a table renamed,
    // a trigger added, the schemas dropped).
    freshShape.clear();
    QStringList tables;
    if (!dropSchemas(error) || !Schema::createOnServer(db, error) || !shapeOf(db, &shape, error)
        || !tablesOf(db, &tables, error) || !prepareEmptying(db, tables, &emptying, error))
        return false;
    freshShape = shape;
    return true;
}

bool cutConnections(QString *error)
{
    return runOn(QStringLiteral("postgres"),
                 {QStringLiteral("select pg_terminate_backend(pid, 10000) from pg_stat_activity "
                                 "where datname = '%1' and pid <> pg_backend_pid()").arg(databaseName())},
                 error);
}

bool allowConnections(bool allow, QString *error)
{
    return runOn(QStringLiteral("postgres"),
                 {QStringLiteral("alter database %1 allow_connections %2")
                      .arg(databaseName(), allow ? QStringLiteral("true") : QStringLiteral("false"))},
                 error);
}

void chooseServer(const QString &programFolder)
{
    const Settings defaults(programFolder);  // makes the file with every other setting
    const Server::Address a = address();
    QSettings ini(Settings::fileName(programFolder), QSettings::IniFormat);
    ini.setValue(QStringLiteral("database/backend"), QStringLiteral("postgresql"));
    ini.setValue(QStringLiteral("postgresql/host"), a.host);
    ini.setValue(QStringLiteral("postgresql/port"), a.port);
    ini.setValue(QStringLiteral("postgresql/database"), a.database);
    ini.setValue(QStringLiteral("postgresql/user"), a.user);
}

} // namespace TestServer
