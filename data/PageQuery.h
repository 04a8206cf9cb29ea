#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Reads a list statement ("select * from <table> [where ...] [order by ...]")
// a page at a time, each page a short statement of its own that seeks past the
// last row read by its order values (keyset paging): nothing stays open
// between pages, and a page costs the same at the end of a long list as at its
// start.
//
// The order is made total by the key, added as the last order column when the
// statement does not end with it. A list ordered by one other column reads its
// rows holding a value and those holding none (null) as two stretches, so that
// every page statement is one an index on (column, key) serves on either
// database. Only rows whose key was at most `top` when the list was opened
// are read: rows added later, by anyone, wait for the next opening.
class PageQuery {
public:
    struct Step {
        QString sql;
        QVariantMap bindings;
    };

    // `nullsLargest`: the database sorts no value after every value
    // (PostgreSQL) rather than before it (SQLite).
    PageQuery(const QString &statement, const QVariantMap &bindings, const QString &table,
              const QString &keyColumn, bool nullsLargest);

    // False when the statement is not of the form above, or orders by more
    // than one column besides the key: such a statement is read whole.
    bool isValid() const { return m_valid; }
    // True when rows can change places (the order is not by key alone).
    bool ordersByValue() const { return !m_column.isEmpty(); }
    // The column the list orders by besides the key; empty when by key alone.
    QString orderColumn() const { return m_column; }

    // Starts before the first row, reading rows whose key is at most `top`.
    void restart(qint64 top);
    bool atEnd() const { return m_stage >= m_stages.size(); }

    // The next statement to run for at most `rows` rows. `keysOnly`: it reads
    // the key alone.
    Step next(int rows, bool keysOnly) const;
    // The statement that reads every row of the list, in its order, as the
    // pages do (only rows whose key is at most `top`).
    Step whole() const;
    // The statement that reads the order column's value of the row `key`.
    Step valueOf(qint64 key) const;
    // After running next(): `got` rows came of the `asked`; `lastValue` and
    // `lastKey` are the order values of the last of them.
    void advance(int got, int asked, const QVariant &lastValue, qint64 lastKey);

private:
    enum class Stage { All, Valued, NoValue };

    QString direction(bool descending) const;
    // The statement's own conditions and the ceiling of the keys read, with
    // their values: every statement of the list starts from them.
    QStringList listConditions() const;
    QVariantMap listBindings() const;

    bool m_valid = false;
    QString m_select;         // "select * from <table>"
    QString m_table;
    QString m_where;          // the statement's own conditions, or empty
    QVariantMap m_bindings;
    QString m_key;
    bool m_keyDescending = false;
    QString m_column;         // the order column besides the key, or empty
    bool m_columnDescending = false;
    QList<Stage> m_stages;

    qint64 m_top = 0;
    int m_stage = 0;
    bool m_hasPosition = false;  // a row of the current stage has been read
    bool m_beyond = false;       // reading past the last value, not its ties
    QVariant m_lastValue;
    qint64 m_lastKey = 0;
};
