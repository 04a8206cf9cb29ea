/*
 * Runs a statement and leaves its rows to be read forward one by one, and counts the rows of such
 * a statement. On PostgreSQL the rows come over a connection of the stream's own, which the
 * destructor closes.
 */
#include "exchange/RowStream.h"

#include "data/DbError.h"
#include "data/Server.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

RowStream::RowStream(const QSqlDatabase &db)
    : m_db(db)
{
}

RowStream::~RowStream()
{
    // The query must let go of the connection before removeDatabase(), which otherwise finds it
    // still in use.
    m_query = QSqlQuery();
    if (!m_own.isEmpty()) {
        m_db = QSqlDatabase();
        QSqlDatabase::database(m_own, false).close();
        QSqlDatabase::removeDatabase(m_own);
    }
}

bool RowStream::start(const QString &statement, const QVariantMap &bindings, QString *error)
{
    QSqlDatabase db = m_db;
    const bool server = db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    if (server) {
        // The name is set before opening, so the destructor also removes a connection that failed
        // to open.
        m_own = QStringLiteral("rows-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        db = QSqlDatabase::cloneDatabase(m_db, m_own);
        if (!db.open()) {
            *error = Db::describe(m_db, db.lastError());
            return false;
        }
        // A cloned connection is a new session and doesn't inherit the search path.
        QSqlQuery path(db);
        // The schema name is the program's own constant.
        if (!path.exec(QStringLiteral("set search_path to %1").arg(QLatin1String(Server::MainSchema)))) {
            *error = Db::describe(m_db, path.lastError());
            return false;
        }
    }
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement)) {
        *error = Db::describe(m_db, m_query.lastError());
        return false;
    }
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        m_query.bindValue(it.key(), it.value());
    if (!m_query.exec()) {
        *error = Db::describe(m_db, m_query.lastError());
        return false;
    }
    return true;
}

qint64 RowStream::count(const QSqlDatabase &db, const QString &statement, const QVariantMap &bindings)
{
    // The statement becomes a subquery, so it must not end in a semicolon. -1 means the count
    // failed.
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("select count(*) from (%1) counted_rows").arg(statement)))
        return -1;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toLongLong();
}
