#include "TestServer.h"

#include "app/Settings.h"
#include "data/Schema.h"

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

void dropDatabase()
{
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
// indexes, sequences, constraints, triggers, functions and types. When it is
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
            "union all select 'column ' || table_schema || '.' || table_name || '.' || column_name || ' ' "
            "    || data_type || ' ' || coalesce(collation_name, '') || ' ' || is_nullable || ' ' || is_identity "
            "    || ' ' || coalesce(column_default, '') "
            "  from information_schema.columns where table_schema in (select nspname from programs) "
            "union all select 'index ' || indexdef "
            "  from pg_indexes where schemaname in (select nspname from programs) "
            "union all select 'constraint ' || conrelid::regclass::text || ' ' || conname || ' ' "
            "    || pg_get_constraintdef(c.oid) "
            "  from pg_constraint c join programs n on n.oid = c.connamespace "
            "union all select 'trigger ' || t.tgrelid::regclass::text || ' ' || t.tgname "
            "  from pg_trigger t join pg_class c on c.oid = t.tgrelid join programs n on n.oid = c.relnamespace "
            "  where not t.tgisinternal "
            "union all select 'function ' || p.oid::regprocedure::text "
            "  from pg_proc p join programs n on n.oid = p.pronamespace "
            "union all select 'type ' || n.nspname || '.' || t.typname "
            "  from pg_type t join programs n on n.oid = t.typnamespace "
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

bool runInserts(QSqlDatabase &db, const QList<Schema::Insert> &rows, QString *error)
{
    for (const Schema::Insert &row : rows) {
        QSqlQuery q(db);
        if (!q.prepare(row.sql)) {
            *error = q.lastError().text();
            return false;
        }
        for (const QVariant &value : row.values)
            q.addBindValue(value);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// Empties every table, starts the keys again from where a fresh schema starts
// them (its key columns are identities, which RESTART IDENTITY resets), and
// writes the initial contents as the schema code does, in the same order, so
// that their keys come out the same too.
bool emptyTables(QSqlDatabase &db, const QStringList &tables, QString *error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    const bool ok =
        q.exec(QStringLiteral("truncate table %1 restart identity cascade").arg(tables.join(QStringLiteral(", "))))
        && q.exec(QStringLiteral("set local search_path to %1").arg(QLatin1String(Server::MainSchema)))
        && runInserts(db, Schema::mainInitialRows(), error)
        && q.exec(QStringLiteral("set local search_path to %1").arg(QLatin1String(Server::LookupSchema)))
        && runInserts(db, Schema::lookupInitialRows(), error)
        && db.commit();
    if (!ok) {
        if (error->isEmpty())
            *error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
    }
    return ok;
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
    // What the schemas look like when made afresh, and their tables.
    static QString freshShape;
    static QStringList tables;
    const QString connection = QStringLiteral("test-schema-") + QUuid::createUuid().toString();
    bool ok = Server::open(connection, address(), QStringLiteral("public"), error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        // A connection left in a transaction by a failed test would hold the
        // tables for ever: fail the next test instead of hanging.
        QSqlQuery timeout(db);
        ok = timeout.exec(QStringLiteral("set lock_timeout = '30s'"));
        if (!ok)
            *error = timeout.lastError().text();
        QString shape;
        if (ok && !freshShape.isEmpty() && shapeOf(db, &shape, error) && shape == freshShape) {
            ok = emptyTables(db, tables, error);
        } else if (ok) {
            // The first time, or after a test changed the schemas (a table
            // renamed, a trigger added, the schemas dropped).
            freshShape.clear();
            ok = dropSchemas(error) && Schema::createOnServer(db, error) && shapeOf(db, &shape, error)
                 && tablesOf(db, &tables, error);
            if (ok)
                freshShape = shape;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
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
