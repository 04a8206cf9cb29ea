#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Moving an office's data from a program folder's two SQLite files onto a
// PostgreSQL server whose schemas are made and hold no customer data yet.
namespace ServerCopy {

struct TableCount {
    QString table;       // "main_data.atc1" ...
    qint64 read = 0;     // rows in the file
    qint64 written = 0;  // rows inserted, then counted again on the server
};

// Copies every row of `folder`'s Data/Main_data.db and Data/C_data.db into
// `server`, keys and all, in one transaction: the server's lookup lists and
// settings row are replaced by the file's, and each key's counter moves past
// the largest key copied. Refuses when the server already holds data of the
// main tables. Any failure or any count that differs rolls everything back.
bool copy(const QString &folder, QSqlDatabase &server, QList<TableCount> *counts, QString *error);

// After a copy: marks every row of the program's tables as seen by all, so
// that lists read their keys from the indexes alone without visiting each row
// (a table just filled has no such marks until the server's own vacuum comes
// round to it). Changes no data; may take a minute on millions of rows.
bool vacuum(QSqlDatabase &server, QString *error);

} // namespace ServerCopy
