#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class RecordSet;
class QWidget;

// What a grid shows of its record set. A list of up to `windowRows` rows is
// shown whole. A longer one is shown as a window of that many of its rows,
// which the grid moves along the list (with the current row, the scrolling
// and the keys): a view keeps a few bytes for every row it has, so a list of
// millions is never given to it whole. While the grid cannot be seen and the
// record set is large, it shows no rows at all until it comes into sight
// again (several views share one record set, and a view left behind keeps
// its list).
//
// Rows of the view and rows of the record set differ by the window's offset:
// toRecord() and toView() turn one into the other.
class GridRows : public QAbstractTableModel {
    Q_OBJECT
public:
    // Record sets longer than this are not followed by hidden grids, and are
    // shown through a window of this many rows.
    static constexpr int LargeRows = 50000;

    GridRows(QWidget *grid, RecordSet *records, int windowRows = LargeRows);

    RecordSet *records() const { return m_records; }
    bool isShelved() const { return m_shelved; }

    // True while the view shows a part of the list only.
    bool isWindowed() const;
    int offset() const { return m_offset; }
    // The record set's row of a view row, and the view row of a record set
    // row (-1 when the window does not hold it).
    int toRecord(int viewRow) const { return viewRow < 0 ? -1 : m_offset + viewRow; }
    int toView(int recordRow) const;
    // Moves the window, when it does not hold `recordRow` already, so that
    // it holds that row near its middle.
    void reveal(int recordRow);
    // Moves the window so that `recordRow` is near its middle.
    void centreOn(int recordRow);
    // The record set's row that a window moved by a change of the list keeps
    // in sight (the grid's first row on screen); by default the current row.
    void setAnchor(std::function<int()> anchor) { m_anchor = std::move(anchor); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The rows are shown again; the grid selects the current row.
    void unshelved();
    // The window is about to move (the view's selection goes with the reset);
    // `rowsStay`: no row of the record set changes its number meanwhile.
    void windowAboutToMove(bool rowsStay);
    // The window moved to other rows of the list, keeping `anchorRow` (a row
    // of the record set) in it: the grid shows that row and the current one.
    void windowMoved(int anchorRow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QModelIndex source(const QModelIndex &index) const;
    bool gridCanBeSeen() const;
    bool shouldShelve(int rows) const;
    void shelve();
    void unshelve();
    // The view's rows for the record set's row count, from `m_offset` on.
    int spanFor(int recordRows) const;
    // Places the window around `recordRow` (inside a model reset).
    void placeAround(int recordRow);
    // Follows the showing and hiding of the grid and the widgets around it
    // while the record set is large.
    void updateWatch();

    QWidget *m_grid;
    RecordSet *m_records;
    int m_windowRows;
    int m_offset = 0;  // record set row of the view's first row
    int m_span = 0;    // rows the view has (while not shelved)
    std::function<int()> m_anchor;
    bool m_shelved = false;
    bool m_forwardingInsert = false;
    bool m_forwardingRemove = false;
    // A change of the list moves the window: the view is reset around it.
    bool m_resetting = false;
    int m_anchorRow = -1;
    int m_shiftAfter = 0;  // rows added (or taken, negative) before the window
    QList<QPointer<QWidget>> m_watched;
    bool m_watching = false;
};
