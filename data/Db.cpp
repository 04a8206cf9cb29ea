#include "data/Db.h"

#include "widgets/Msg.h"

#include <QSqlDriver>

namespace Db {

bool exec(QSqlQuery &query, const QString &sql, const QVariantMap &bindings)
{
    if (!query.prepare(sql)) {
        report(query.lastError());
        return false;
    }
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec()) {
        report(query.lastError());
        return false;
    }
    return true;
}

bool exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings)
{
    QSqlQuery query(db);
    return exec(query, sql, bindings);
}

Transaction inTransaction(QSqlDatabase db, const std::function<bool()> &work)
{
    if (!db.transaction()) {
        report(db.lastError());
        return Transaction::NotBegun;
    }
    const bool done = work();
    if (done && db.commit())
        return Transaction::Committed;
    if (done)
        report(db.lastError());
    db.rollback();
    return done ? Transaction::CommitFailed : Transaction::WorkFailed;
}

void setForwardOnly(QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    query.setForwardOnly(!driver || driver->dbmsType() != QSqlDriver::PostgreSQL);
}

void report(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    report(text);
}

void report(const QString &message)
{
    Msg::critical(nullptr, message);
}

} // namespace Db
