#pragma once

#include "data/KeyList.h"
#include "data/PageQuery.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <QVector>
#include <optional>

// One shared record set: the rows of a statement over one table, and a current
// row that every bound grid, field and drop-down follows.
//
// The rows are a snapshot: they change only by a re-run (new statement), a
// reopen (same statement), or the set's own edit, insert and delete in place.
// Rows are read from the database page by page as views ask for them, each
// page a short statement of its own (see PageQuery), so a statement over a
// million rows shows its first screen at once and holds nothing open in the
// database between pages; jumping to the last row reads only the keys of the
// rows in between. The rows are those that existed when the set was opened:
// rows added since wait for the next re-run or reopen, and a row deleted
// elsewhere since shows as it was read (or empty, if it was never read).
class RecordSet : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class State { Closed, Browse, Edit, Insert };
    Q_ENUM(State)

    RecordSet(const QString &name, const QString &connectionName, const QString &table,
              const QString &keyColumn, const QString &standardStatement,
              QObject *parent = nullptr);
    ~RecordSet() override;

    QString name() const { return m_name; }
    QString table() const { return m_table; }
    QString keyColumn() const { return m_keyColumn; }
    QString standardStatement() const { return m_standard; }
    QString statement() const { return m_statement; }
    QVariantMap bindings() const { return m_bindings; }
    // The statement that reads the rows of the list as it was opened, whole
    // and in its order: rows added since by anyone are not among them.
    PageQuery::Step snapshot() const { return m_pages ? m_pages->whole() : PageQuery::Step{m_statement, m_bindings}; }
    // The connection the set reads and writes on.
    QSqlDatabase database() const;

    // Close, take the standard statement (or the one given), open again.
    bool rerun();
    bool rerun(const QString &statement, const QVariantMap &bindings = {});
    // Close and open again with the statement held now.
    bool reopen();
    void close();
    bool isOpen() const { return m_state != State::Closed; }

    // True when the statement gave no rows. Never counts the rows.
    bool isEmpty() const { return m_keys.isEmpty(); }
    // Rows known so far; more come as views scroll on, or by last()/loadAll().
    int loadedRows() const { return int(m_keys.size()); }
    // The key of a row known so far, without reading the row.
    qint64 keyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys[row] : 0; }
    bool allRowsLoaded() const { return m_allRead; }
    bool loadAll();

    QStringList columns() const { return m_columns; }
    int column(const QString &name) const;
    QVariant value(int row, const QString &column) const;
    QVariant value(const QString &column) const { return value(m_current, column); }
    QString text(const QString &column) const { return value(column).toString(); }

    int currentRow() const { return m_current; }
    // Moving the current row while editing posts first; a failed post keeps the row.
    bool setCurrentRow(int row);
    bool first();
    bool prior();
    bool next();
    bool last();
    bool atFirst() const { return m_current <= 0; }
    bool atLast();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isModified() const { return isEditing() && !m_changed.isEmpty(); }
    // Change a field of the current row; the row goes into editing state.
    bool setValue(const QString &column, const QVariant &value);
    // Write the row being edited or inserted by key. Errors are shown and the
    // row stays in editing state.
    bool post();
    void cancel();
    // Add an empty row at the current position, in insert state.
    bool insertRecord();
    // Delete the current row by key; it leaves the list at once.
    bool deleteCurrent();

    void setEditable(bool editable) { m_editable = editable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void currentRowChanged(int row);
    void stateChanged(RecordSet::State state);
    // After every open, re-run, reopen or close.
    void reopened();

private:
    using Row = QVector<QVariant>;

    bool open();
    bool readFirstPage(QVector<qint64> *keys, QVector<Row> *rows);
    bool readWhole(QVector<qint64> *keys, QVector<Row> *rows);
    bool readPage(int count, bool keysOnly, QVector<qint64> *keys, QVector<Row> *rows);
    // Where a page ended: the rows it read, and its last row's key and value
    // (found: false when every row of a page of keys was gone before its
    // value could be read).
    struct PageEnd {
        int rows = 0;
        qint64 key = 0;
        QVariant value;
        bool found = true;
    };
    bool readRowPage(const PageQuery::Step &step, QVector<qint64> *keys, QVector<Row> *rows, PageEnd *end);
    bool readKeyPage(const PageQuery::Step &step, QVector<qint64> *keys, PageEnd *end);
    bool firstSighting(qint64 key);
    void appendFirstSightings(const QVector<qint64> &page, QVector<qint64> *keys);
    bool fetchSequential(int count);
    bool loadAllKeys();
    const Row &rowAt(int row) const;
    void fetchPage(int row) const;
    void makeRoom(int rows) const;
    void cacheRow(qint64 key, Row values) const;
    qint64 keyOf(const Row &values) const;
    void forgetPaging();
    void setCurrentInternal(int row);
    void setState(State state);
    bool refreshRow(int row);
    void emitRowChanged(int row);
    void removeRow(int row);

    QString m_name;
    QString m_connection;
    QString m_table;
    QString m_keyColumn;
    QString m_standard;
    QString m_statement;
    QVariantMap m_bindings;

    std::optional<PageQuery> m_pages;  // where the next page starts; none: read whole
    bool m_allRead = true;
    // Keys read so far, where rows can change places between pages (the
    // order is by a value another desk may change): no row is shown twice.
    QBitArray m_seen;
    QSet<qint64> m_seenBeyond;   // keys too large for m_seen
    QStringList m_columns;
    int m_keyIndex = -1;         // column of the key; -1: rows are numbered as read
    // Every row known so far, in order, by key. Their values are kept in a
    // bounded cache and read again by key when needed, so a statement over
    // millions of rows costs a key per row.
    KeyList m_keys;
    mutable QHash<qint64, Row> m_cache;
    qint64 m_nextNumber = 0;     // keys of rows numbered as read
    qint64 m_nextTemporaryKey = -1;  // keys of inserted rows not yet posted
    int m_current = -1;

    State m_state = State::Closed;
    Row m_edit;                  // the current row while editing or inserting
    Row m_read;                  // the row being edited as it was read
    QSet<int> m_changed;         // columns changed since editing began
    bool m_editable = false;
};
