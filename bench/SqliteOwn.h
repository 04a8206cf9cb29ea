#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3;

// SQLite itself, through its own C interface on the same file, for measuring
// what a step's statements cost without the program around them.
class SqliteOwn {
public:
    explicit SqliteOwn(const QString &file);
    ~SqliteOwn();
    bool isOpen() const { return m_db != nullptr; }

    // Runs `sql` with positional `values` and steps through at most `rows`
    // result rows (all when negative), reading every column of each row.
    // Returns the rows stepped, or -1 on error.
    qint64 run(const QString &sql, const QVariantList &values = {}, qint64 rows = -1);
    QString lastError() const { return m_error; }

    // A statement as the program runs it, its named placeholders (":a") turned
    // into positional ones; `values` gets the bound values in the order the
    // placeholders appear.
    static QString positional(const QString &sql, const QVariantMap &bindings, QVariantList *values);

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};
