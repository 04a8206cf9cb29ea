#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>

// Running statements. Every statement is prepared with named placeholders and
// bound values; a failure is shown to the user with the database's message
// and the caller stops where it failed.
namespace Db {

// Prepares and runs `sql` on `db` with `bindings` (":a" -> value).
// On failure shows the database's message and returns false.
bool exec(QSqlQuery &query, const QString &sql, const QVariantMap &bindings = {});
bool exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings = {});

// How a unit of work run by inTransaction() ended.
enum class Transaction { NotBegun, Committed, WorkFailed, CommitFailed };

// Runs `work` (true: it all went well) in one transaction on `db`: committed
// when it went well, rolled back otherwise. A failure to begin or to commit is
// shown; the work shows its own failures.
Transaction inTransaction(QSqlDatabase db, const std::function<bool()> &work);

// Lets `query` read its rows as they are asked for, where the database lets
// other statements run on the connection meanwhile. PostgreSQL's driver reads
// row by row only while nothing else runs, so there the result comes whole.
void setForwardOnly(QSqlQuery &query);

// A field's text as a statement value: never null, so an empty field is
// stored as empty text (which "like '%%'" still matches), not as no value.
inline QString text(const QString &fieldText)
{
    return fieldText.isNull() ? QStringLiteral("") : fieldText;
}

// Shows a database error in a message box (the one place that does so).
void report(const QSqlError &error);
void report(const QString &message);

} // namespace Db
