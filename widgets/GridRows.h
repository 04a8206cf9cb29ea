#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class RecordSet;
class QWidget;

// What a grid shows of its record set: every row, except while the grid
// cannot be seen and the record set is large. A hidden grid then shows no
// rows until it comes into sight again, so that a list of millions costs no
// per-row bookkeeping in grids that nobody looks at (several views share one
// record set, and a view left behind keeps its list).
class GridRows : public QAbstractTableModel {
    Q_OBJECT
public:
    // Record sets longer than this are not followed by hidden grids.
    static constexpr int LargeRows = 50000;

    GridRows(QWidget *grid, RecordSet *records);

    RecordSet *records() const { return m_records; }
    bool isShelved() const { return m_shelved; }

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
    // A long list is no longer shown: the grid may give back what its rows
    // took (a row header keeps its room for every row it ever had).
    void longListLetGo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QModelIndex source(const QModelIndex &index) const;
    bool gridCanBeSeen() const;
    bool shouldShelve(int rows) const;
    void shelve();
    void unshelve();
    // Follows the showing and hiding of the grid and the widgets around it
    // while the record set is large.
    void updateWatch();

    QWidget *m_grid;
    RecordSet *m_records;
    bool m_shelved = false;
    bool m_forwardingInsert = false;
    bool m_forwardingRemove = false;
    QList<QPointer<QWidget>> m_watched;
    bool m_watching = false;
    bool m_wasLong = false;
};
