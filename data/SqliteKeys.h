#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantMap>
#include <QVector>

struct sqlite3;

// Reads the first column of a statement's rows as whole numbers straight
// through SQLite's own interface. Moving to the last row of a list of
// millions reads that many keys; through Qt's driver each would become a
// QVariant first, which costs as much again as SQLite's own work.
namespace SqliteKeys {

// The SQLite handle of `db`, or null when `db` is not on a file.
sqlite3 *handleOf(const QSqlDatabase &db);

// True when every value of `bindings` is bound here as Qt's driver binds it
// (no value, whole and real numbers, text, bytes); others go through Qt.
bool canBind(const QVariantMap &bindings);

// Runs `sql` on `db` with `bindings` (":a" -> value) and appends the first
// column of each row to `keys`. On failure `error` holds SQLite's own text
// and code, as Qt's driver would give them, and `keys` is as it was.
bool read(sqlite3 *db, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys, QSqlError *error);

} // namespace SqliteKeys
