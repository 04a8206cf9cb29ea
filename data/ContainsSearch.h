#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class RecordSet;

// The "contains" search of every search dialog: one condition per field filled
// in, the field's text anywhere in the column, all conditions joined by AND,
// newest (highest key) first. A field left empty adds no condition; a column
// holding no value (null) never contains a text. The typed texts are bound
// values, so no character of theirs can change the statement; "%" and "_"
// keep their pattern meaning.
namespace ContainsSearch {

struct Criterion {
    QString column;  // a column name written in code, never typed by the user
    QString text;    // the field's text as typed (empty: no condition)
};

struct Statement {
    QString sql;
    QVariantMap bindings;
};

// The statement over `table` for the database driver `driver` (QSqlDriver
// name), ordered by `orderKey` descending. Empty when a name is not a plain
// column name.
Statement build(const QString &driver, const QString &table, const QList<Criterion> &criteria,
                const QString &orderKey);

// Re-runs `records` with the search over its own table; the record set keeps
// that statement until its next re-run. False (the error already shown) when
// the statement failed.
bool run(RecordSet *records, const QList<Criterion> &criteria, const QString &orderKey);

} // namespace ContainsSearch
