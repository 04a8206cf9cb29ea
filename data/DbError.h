#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// What a database error means for the user, and how it is told: a Chinese
// sentence that says what happened and what to do, naming the file or the
// server, with the database's own text on a second line.
namespace Db {

enum class Fault {
    Busy,            // another program holds a write on the file
    ReadOnly,        // the file (or its folder) cannot be written
    NotOurs,         // a database without the program's tables
    NotADatabase,    // not a database file at all, or damaged
    Unreachable,     // the file cannot be opened or read (missing share, I/O error)
    Full,            // the disk is full
    ConnectionLost,  // the connection to the server is gone
    Other,
};

Fault faultOf(const QSqlDatabase &db, const QSqlError &error);

// True when an SQLite statement that failed with `error` may simply run again
// once the other program lets go: it was refused a lock, outside a transaction.
bool mayRetry(const QSqlDatabase &db, const QSqlError &error);

// True when SQLite opened the file of `db` for reading only.
bool fileReadOnly(const QSqlDatabase &db);

// True when `db` is on a server and its connection is known to be gone.
bool connectionLost(const QSqlDatabase &db);

// The connection that `driver` belongs to; invalid when none.
QSqlDatabase databaseOf(const QSqlDriver *driver);

// Where `db` is: the file's full path, or the server as user@host:port/database.
QString placeOf(const QSqlDatabase &db);
bool onServer(const QSqlDatabase &db);

// The database's own text of `error`, trimmed; empty when it gave none.
QString ownText(const QSqlError &error);

// The message for a failed statement on `db` while the program works.
QString describe(const QSqlDatabase &db, const QSqlError &error);
// A sentence followed by the database's own text on a line of its own.
QString withOwnText(const QString &sentence, const QSqlError &error);

// The sentences for a statement that did not finish because ...
// ... the user stopped waiting for another program to let go of the file.
QString waitCancelled(const QString &place);
// ... the server connection was lost; `reconnected`: it is open again now.
QString connectionLostText(const QString &place, bool reconnected);

} // namespace Db
