#pragma once

#include <QObject>
#include <QSqlError>
#include <QStringList>

// Connections to the same SQLite file as one connection of the data module,
// on which record sets read their list statements. A list read page by page
// keeps its statement open, and with it a read snapshot of the file; on a
// connection of its own that snapshot never stands in the way of the writes,
// which all go through the pool's connection, nor of a later list's fresh
// read. A reader holds at most one open statement: it is taken for a list's
// statement and given back as soon as that statement is finished.
class ReaderPool : public QObject {
    Q_OBJECT
public:
    // `connection`: the connection whose file the readers read.
    ReaderPool(const QString &connection, QObject *parent = nullptr);
    ~ReaderPool() override;

    // The name of a reader with no statement open, opened when none is free
    // (with the settings of the pool's connection). Empty when it cannot be
    // opened, with the reason in `error`.
    QString take(QSqlError *error);
    void giveBack(const QString &reader);
    // Closes every reader.
    void close();

    // Over all pools: readers taken and not given back, and readers open.
    static int lentOut() { return s_lentOut; }
    static int opened() { return s_opened; }

private:
    QString m_connection;
    QStringList m_readers;  // every reader open
    QStringList m_free;     // those not lent out
    int m_nextNumber = 1;

    static inline int s_lentOut = 0;
    static inline int s_opened = 0;
};
