#pragma once

#include <QString>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>

// The stored format of the two database files: tables, columns, indexes and the
// initial contents of a new file.
namespace Schema {

struct Table {
    const char *name;
    const char *key;
    QStringList columns;         // all but the key, in the order the program writes them
    QStringList integerColumns;  // those of them that hold whole numbers; the rest hold text
};

// Main database: atc1, atc2, vtv1, vtv2, vtv3, vtv4, utm1 (ptp1 has no key).
const QList<Table> &mainTables();
// Lookup database: vx1 ... vx19, key mcid, entry text mc1.
constexpr int LookupListCount = 19;

// Initial entries of lookup list n (1..19), in the order a drop-down shows them.
QStringList initialEntries(int list);

// Creates a new database file with its tables, indexes, initial contents and
// the check value of `password`. Refuses to touch an existing file.
bool createMainDatabase(const QString &path, const QString &password, QString *error);
bool createLookupDatabase(const QString &path, const QString &password, QString *error);

// Creates both schemas with their tables, indexes and initial contents on an
// empty PostgreSQL database, in one transaction: all or nothing.
bool createOnServer(QSqlDatabase &db, QString *error);

// Makes the indexes of the main tables that a database made by an earlier
// version lacks (on the connection's file, or in its schema on a server).
bool addMissingIndexes(QSqlDatabase &db, QSqlError *error);

// How the tables are written for each kind of database: text columns compare
// and sort byte-wise on both, whole numbers are 64-bit, keys count up.
enum class Dialect { Sqlite, Postgres };
QStringList mainStatements(Dialect dialect);
// The indexes of the main tables, by name.
QStringList mainIndexNames(Dialect dialect);
QStringList lookupStatements(Dialect dialect);
// Statements with values for the lookup lists' initial entries.
struct Insert {
    QString sql;
    QVariantList values;
};
QList<Insert> mainInitialRows();
QList<Insert> lookupInitialRows();

QStringList mainTableNames();    // the seven keyed tables and ptp1
QStringList lookupTableNames();  // vx1 ... vx19

// Check value stored in a database file for its password (PBKDF2 with
// HMAC-SHA-256 of libcrypto); empty, with `error` (when given) set to
// libcrypto's reason, when it cannot be computed.
QString passwordCheck(const QString &password, const QByteArray &salt, QString *error = nullptr);

} // namespace Schema
