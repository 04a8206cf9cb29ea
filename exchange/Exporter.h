#pragma once

#include "exchange/ListFields.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>

// Writes lists to an Excel workbook (.xlsx) or a CSV file, straight from the
// database, one row at a time: a million rows take no more memory than ten.
// The file is written beside its final name and moved over it only when
// complete, so a cancelled or failed export leaves nothing behind and an
// existing file as it was.
namespace Exporter {

enum class Format { Xlsx, Csv };
enum class Result { Done, Cancelled, Failed };

// One list to write: a sheet of a workbook (a CSV file holds one).
struct Source {
    const ListFields::List *list = nullptr;
    QString sheetName;              // empty: the list's name
    QString statement;              // the rows, in their order
    QVariantMap bindings;
    QStringList shownColumns;       // the grid's columns, in the grid's order: they come first
    QList<int> shownWidths;         // their widths in characters (0: a default)
};

// The format the file name asks for (.csv: CSV, anything else: a workbook).
Format formatOf(const QString &path);

// The files an export to `path` writes: `path` itself, or for a CSV export
// of several lists, one file per list ("name-sheet.csv").
QStringList filesFor(const QString &path, const QList<Source> &sources);

// Rows written so far and the rows in all; false stops the export.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Writes `sources` read on `db` to `path`. On failure `error` says what
// happened, naming the file; `rows` is the number of rows written.
Result write(const QSqlDatabase &db, const QString &path, const QList<Source> &sources, const Progress &progress,
             QString *error, qint64 *rows = nullptr);

// The fields of `source` in the order they are written.
QList<const ListFields::Field *> orderedFields(const Source &source);

} // namespace Exporter
