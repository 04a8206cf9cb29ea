#pragma once

#include <QString>
#include <QStringList>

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

// Check value stored in a database file for its password.
QString passwordCheck(const QString &password, const QByteArray &salt);

} // namespace Schema
