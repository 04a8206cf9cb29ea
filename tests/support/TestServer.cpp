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
    if (!dropSchemas(error))
        return false;
    const QString connection = QStringLiteral("test-schema-") + QUuid::createUuid().toString();
    bool ok = Server::open(connection, address(), QStringLiteral("public"), error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        ok = Schema::createOnServer(db, error);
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
