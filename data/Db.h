#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>
#include <QVector>
#include <functional>

// Running statements. Every statement is prepared with named placeholders and
// bound values; a failure is told to the user (see DbError.h for the words)
// and the caller stops where it failed.
//
// Two things are left to the application, which installs them at start:
// where the errors go (a message box), and how to wait while another program
// holds a write on a database file (a busy cursor, then a waiting dialog the
// user may cancel). Without them errors are logged and a busy file is tried
// again for a few seconds.
namespace Db {

// Prepares and runs `sql` on `db` with `bindings` (":a" -> value). A file
// another program holds is waited for first, and a lost server connection is
// opened again (the statement then runs again only where it never reached the
// server: the user does it again). On failure tells the user, returns false.
bool exec(QSqlQuery &query, const QString &sql, const QVariantMap &bindings = {});
bool exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings = {});

// How a unit of work run by inTransaction() ended.
enum class Transaction { NotBegun, Committed, WorkFailed, CommitFailed };

// Runs `sql` as exec() does and appends the first column of every row to
// `keys`, the whole result at once: on a file straight through SQLite (for
// millions of keys), elsewhere through Qt's driver.
bool readKeys(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys);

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

// Tells the user of an error (the one place that does so).
void report(const QSqlDatabase &db, const QSqlError &error);
void report(const QSqlQuery &query);
void report(const QString &message);

// Shows `text` to the user; the application's sink never gets empty text.
using ErrorSink = std::function<void(const QString &text)>;
void setErrorSink(ErrorSink sink);

// Waits while the file at `place` is held by another program. `attempt` tries
// the statement again and is true once it no longer waits for the file (done,
// or failed otherwise). True: it was tried until it no longer waited; false:
// the wait was cancelled or given up.
using BusyWait = std::function<bool(const QString &place, const std::function<bool()> &attempt)>;
void setBusyWait(BusyWait wait);

// Lets a measuring tool see each statement as it is run (the program sets
// none). Statements run without exec() tell it through observe().
using StatementObserver = std::function<void(const QString &sql, const QVariantMap &bindings)>;
void setStatementObserver(StatementObserver observer);
void observe(const QString &sql, const QVariantMap &bindings);

// Opens a server connection again after it was lost (the data module that
// owns `connection` sets this). True when it is open again; `error` says why not.
using Reconnect = std::function<bool(QString *error)>;
void setReconnect(const QString &connection, Reconnect reconnect);
void clearReconnect(const QString &connection);

} // namespace Db
