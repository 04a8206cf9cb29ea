#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The database itself, through its own C interface in the same process, for
// measuring what a step's statements cost without the program around them.
class OwnDatabase {
public:
    virtual ~OwnDatabase() = default;
    virtual bool isOpen() const = 0;

    // Runs `sql` with positional ("?") `values` and reads at most `rows`
    // result rows (all when negative), every column of each. Returns the rows
    // read, or -1 on error.
    virtual qint64 run(const QString &sql, const QVariantList &values = {}, qint64 rows = -1) = 0;
    QString lastError() const { return m_error; }

    // A statement as the program runs it, its named placeholders (":a") turned
    // into positional ones; `values` gets the bound values in the order the
    // placeholders appear.
    static QString positional(const QString &sql, const QVariantMap &bindings, QVariantList *values);

protected:
    QString m_error;
};
