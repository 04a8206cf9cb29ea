#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantMap>
#include <QVector>

struct pg_conn;

// Reads the first column of a statement's rows as whole numbers straight
// through PostgreSQL's client library. Moving to the last row of a list of
// millions reads that many keys; through Qt's driver each would become a
// QVariant first, which costs more than the server's own work.
namespace ServerKeys {

// The client library's connection behind `db`, or null when `db` is not on
// a server.
pg_conn *handleOf(const QSqlDatabase &db);

// True when every value of `bindings` is sent here as Qt's driver sends it
// (no value, whole and real numbers, text); others go through Qt.
bool canBind(const QVariantMap &bindings);

// `sql` with its named placeholders (":a") numbered as the server wants them
// ("$1"), and in `values` the value for each number. Placeholders inside
// quotes and "::" casts are left as they are; a name used twice gets one
// number.
QString numbered(const QString &sql, const QVariantMap &bindings, QVariantList *values);

// Runs `sql` on `conn` with `bindings` and appends the first column of each
// row to `keys`. On failure `error` holds the server's own text and state,
// as Qt's driver would give them, and `keys` is as it was.
bool read(pg_conn *conn, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys, QSqlError *error);

} // namespace ServerKeys
