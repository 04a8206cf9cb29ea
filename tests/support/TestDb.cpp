/*
 * Runs SQL on the caller's connection, choosing trigger syntax by the driver's database type, and
 * plays a second program on an SQLite file. That program is a connection under a random name,
 * whose transaction lasts from construction until release or destruction.
 */
#include "TestDb.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace TestDb {

bool execAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

// Both texts go into the SQL as they are: the table must be a plain name, as it also forms the
// trigger's name, and the reason must hold no single quote.
bool refuseDeletes(const QSqlDatabase &db, const QString &table, const QString &reason)
{
    QStringList statements;
    if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        statements << QStringLiteral("create function refuse_%1() returns trigger language plpgsql as "
                                     "$$ begin raise exception '%2'; end $$").arg(table, reason)
                   << QStringLiteral("create trigger refuse_%1 before delete on %1 "
                                     "for each row execute function refuse_%1()").arg(table);
    } else {
        statements << QStringLiteral("create trigger refuse_%1 before delete on %1 "
                                     "begin select raise(abort, '%2'); end").arg(table, reason);
    }
    return execAll(db, statements);
}

// Rows 1, null and 3 give "1,,3"; no rows give an empty string.
QString joined(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return QStringLiteral("<error: %1>").arg(q.lastError().text());
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values.join(QLatin1Char(','));
}

bool isWholeNumber(const QVariant &value)
{
    // Only 64-bit integers pass; an Int, a double or digits as text do not.
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong;
}

WriteHold::WriteHold(const QString &file)
    : m_name(QStringLiteral("write-hold-") + QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    if (!db.open())
        return;
    QSqlQuery q(db);
    // Takes SQLite's write lock at once; a plain begin would take it only at the first write.
    m_held = q.exec(QStringLiteral("begin immediate"));
    if (!m_held)
        qWarning("write hold: %s", qPrintable(q.lastError().text()));
}

WriteHold::~WriteHold()
{
    // The rollback's query dies inside release, so none is left on the connection when it is
    // removed.
    release();
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

void WriteHold::release()
{
    if (!m_held)
        return;
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.exec(QStringLiteral("rollback"));
    m_held = false;
}

} // namespace TestDb
