#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A PostgreSQL server that holds the data of a whole sales office. The main
// data and the lookup lists live in two schemas of one database; every
// connection reads and writes its own schema only.
//
// No password is ever given to the driver: libpq takes it from PGPASSWORD or
// the password file (PGPASSFILE, ~/.pgpass), as PostgreSQL's own tools do.
namespace Server {

inline constexpr char MainSchema[] = "main_data";
inline constexpr char LookupSchema[] = "c_data";

// What the address leaves empty, libpq takes from its environment (PGHOST,
// PGPORT, PGUSER, the service file that PGSERVICE names) or its own defaults.
struct Address {
    QString host;      // name, address or socket folder, or several ("a,b"); empty: libpq's default
    int port = 0;      // 0: libpq's default (PGPORT or 5432); below 0: not a valid port
    QString database;
    QString user;      // empty: libpq's default (PGUSER or the login name)

    // "user@host:port/database" as messages show it, with libpq's defaults
    // where the address leaves a part empty.
    QString shown() const;
};

// Adds connection `connection` to `address` and opens it with `schema` as its
// only search path. On failure the connection is removed again and `error`
// says in Chinese whether the server could not be reached or refused the
// login, naming the server.
bool open(const QString &connection, const Address &address, const QString &schema,
          QString *error);

// Opens `db` (a connection made by open()) again after its connection was
// lost, with `schema` as its search path again. On failure `db` stays closed
// and `error` says why, as for open().
bool reopen(QSqlDatabase db, const Address &address, const QString &schema, QString *error);

// Tables of `schema` (main or lookup) that the database does not hold.
QStringList missingTables(const QSqlDatabase &db, const QString &schema);

} // namespace Server
