/*
 * Presents a stretch of a record set's rows to a view, with m_offset as the difference between the
 * two row numbers. Each change of the list arrives as a pair of signals: the first handler chooses
 * between passing it on, resetting the view or just shifting the offset, and the second finishes
 * what was chosen, using the flags left in between. A large list whose grid is hidden is shelved,
 * so the view has no rows; event filters on the grid and its parents bring them back through
 * unshelve().
 */
#include "widgets/GridRows.h"

#include "data/RecordSet.h"

#include <QEvent>
#include <QWidget>

GridRows::GridRows(QWidget *grid, RecordSet *records, int windowRows)
    : QAbstractTableModel(grid)
    , m_grid(grid)
    , m_records(records)
    , m_windowRows(qMax(1, windowRows))
{
    m_span = spanFor(records->rowCount());
    connect(records, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(records, &QAbstractItemModel::modelReset, this, [this] {
        // The offset goes back to 0 before spanFor(), which subtracts it from the row count.
        m_offset = 0;
        m_shelved = shouldShelve(m_records->rowCount());
        m_span = spanFor(m_records->rowCount());
        endResetModel();
        updateWatch();
    });
    connect(records, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_shelved)
                    return;
                const int count = last - first + 1;
                // The row count after the insert decides: 49,990 rows plus 20 make 50,010, so a
                // hidden grid is shelved before the rows arrive.
                if (shouldShelve(m_records->rowCount() + count)) {
                    shelve();
                    return;
                }
                // Rows added above the window leave the view as it is. The offset moves only once
                // they are in: 10 rows added at row 5 turn offset 100 into 110.
                if (first < m_offset) {
                    m_shiftAfter = count;
                } else if (first <= m_offset + m_span) {
                    // Rows added directly below the window count as part of it while there is
                    // room. With offset 0 and 30 rows shown, rows 30 to 34 go in as view rows 30
                    // to 34.
                    if (m_span + count <= m_windowRows) {
                        m_forwardingInsert = true;
                        beginInsertRows({}, first - m_offset, last - m_offset);
                        return;
                    }
                    // The window would outgrow its size: it is placed anew,
                    // around the same row of the list.
                    m_anchorRow = m_anchor ? m_anchor() : m_records->currentRow();
                    // The anchor is named by its number after the insert: 5 rows added at 40 turn
                    // anchor 70 into 75.
                    if (m_anchorRow >= first)
                        m_anchorRow += count;
                    m_resetting = true;
                    // Rows appended at the end renumber no existing row.
                    emit windowAboutToMove(first == m_records->rowCount());
                    beginResetModel();
                }
            });
    connect(records, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (m_forwardingInsert) {
            m_forwardingInsert = false;
            // The span must grow before endInsertRows(), because the view asks for rowCount() as
            // soon as it is told.
            m_span += last - first + 1;
            endInsertRows();
        } else if (m_resetting) {
            m_resetting = false;
            // The window is placed only now, when the record set's count includes the new rows.
            placeAround(m_anchorRow);
            endResetModel();
            emit windowMoved(m_anchorRow);
        } else if (m_shiftAfter != 0) {
            m_offset += m_shiftAfter;
            m_shiftAfter = 0;
        }
        updateWatch();
    });
    connect(records, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_shelved)
                    return;
                const int count = last - first + 1;
                if (last < m_offset) {
                    m_shiftAfter = -count;
                    return;
                }
                if (first >= m_offset + m_span)
                    return;
                const bool inside = first >= m_offset && last < m_offset + m_span;
                const bool othersLeft = m_records->rowCount() - count > 0;
                // A removal is passed on only if the window keeps a row or the whole list becomes
                // empty; otherwise the view would be blank while the list still has rows. With
                // offset 100 and 50 rows shown, removing 120 to 129 removes view rows 20 to 29.
                if (inside && (m_span - count > 0 || !othersLeft)) {
                    m_forwardingRemove = true;
                    beginRemoveRows({}, first - m_offset, last - m_offset);
                    return;
                }
                // The window loses rows it began with, or all it showed.
                m_anchorRow = m_anchor ? m_anchor() : m_records->currentRow();
                // An anchor below the removed rows moves up with its row; a removed anchor gives
                // way to the row that takes its place. Removing 10 to 14 turns anchor 20 into 15
                // and anchor 12 into 10.
                if (m_anchorRow > last)
                    m_anchorRow -= count;
                else if (m_anchorRow >= first)
                    m_anchorRow = first;
                m_resetting = true;
                emit windowAboutToMove(false);
                beginResetModel();
            });
    connect(records, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (m_forwardingRemove) {
            m_forwardingRemove = false;
            m_span -= last - first + 1;
            endRemoveRows();
        } else if (m_resetting) {
            m_resetting = false;
            // When the last rows of the list were removed, the anchor can lie past the new end.
            placeAround(qMin(m_anchorRow, m_records->rowCount() - 1));
            endResetModel();
            emit windowMoved(m_anchorRow);
        } else if (m_shiftAfter != 0) {
            m_offset += m_shiftAfter;
            m_shiftAfter = 0;
        }
        updateWatch();
    });
    connect(records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                // Only the part of the change inside the window is passed on: rows 90 to 120 with
                // offset 100 and 50 rows shown become view rows 0 to 20.
                const int top = qMax(topLeft.row(), m_offset);
                const int bottom = qMin(bottomRight.row(), m_offset + m_span - 1);
                if (!m_shelved && top <= bottom)
                    emit dataChanged(index(top - m_offset, topLeft.column()),
                                     index(bottom - m_offset, bottomRight.column()), roles);
            });
    connect(records, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

int GridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_shelved ? 0 : m_span;
}

int GridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records->columnCount();
}

bool GridRows::isWindowed() const
{
    return !m_shelved && m_span < m_records->rowCount();
}

int GridRows::toView(int recordRow) const
{
    return !m_shelved && recordRow >= m_offset && recordRow < m_offset + m_span ? recordRow - m_offset : -1;
}

void GridRows::reveal(int recordRow)
{
    if (m_shelved || recordRow < 0 || recordRow >= m_records->rowCount() || toView(recordRow) >= 0)
        return;
    centreOn(recordRow);
}

void GridRows::centreOn(int recordRow)
{
    if (m_shelved)
        return;
    // The list itself does not change here, so record rows keep their numbers.
    emit windowAboutToMove(true);
    beginResetModel();
    placeAround(recordRow);
    endResetModel();
    emit windowMoved(recordRow);
}

int GridRows::spanFor(int recordRows) const
{
    // With 120,000 rows, offset 100,000 and a window of 50,000, the span is the remaining 20,000.
    return qBound(0, recordRows - m_offset, m_windowRows);
}

void GridRows::placeAround(int recordRow)
{
    const int rows = m_records->rowCount();
    // Near either end the window stops at the edge and stays full instead of centring. With
    // 120,000 rows and a window of 50,000, row 60,000 gives offset 35,000, row 1,000 gives 0, and
    // row 110,000 gives 70,000 rather than 85,000.
    m_offset = qBound(0, recordRow - m_windowRows / 2, qMax(0, rows - m_windowRows));
    m_span = spanFor(rows);
}

QModelIndex GridRows::source(const QModelIndex &index) const
{
    return index.isValid() && !m_shelved ? m_records->index(m_offset + index.row(), index.column()) : QModelIndex();
}

QVariant GridRows::data(const QModelIndex &index, int role) const
{
    return m_records->data(source(index), role);
}

bool GridRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return m_records->setData(source(index), value, role);
}

Qt::ItemFlags GridRows::flags(const QModelIndex &index) const
{
    return m_records->flags(source(index));
}

QVariant GridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical sections are view rows and need the offset; columns are the same on both sides.
    return m_records->headerData(orientation == Qt::Vertical ? m_offset + section : section, orientation, role);
}

bool GridRows::canFetchMore(const QModelIndex &parent) const
{
    // Only a window that reaches the last row read asks for the next page.
    return !parent.isValid() && !m_shelved && m_offset + m_span == m_records->rowCount()
        && m_records->canFetchMore({});
}

void GridRows::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_records->fetchMore({});
}

bool GridRows::gridCanBeSeen() const
{
    // Asks whether the grid would show if its window did, so hiding or minimising the window
    // itself does not count as hidden.
    return m_grid->isVisibleTo(m_grid->window());
}

bool GridRows::shouldShelve(int rows) const
{
    return rows > LargeRows && !gridCanBeSeen();
}

void GridRows::shelve()
{
    // Qt does not accept an empty row range, so an empty view only changes the flag. The flag
    // changes between begin and end because rowCount() turns to 0 with it.
    const bool removing = m_span > 0;
    if (removing)
        beginRemoveRows({}, 0, m_span - 1);
    m_shelved = true;
    if (removing)
        endRemoveRows();
}

void GridRows::unshelve()
{
    // The window opens around the current row (a shelved grid has no rows,
    // whatever its window).
    placeAround(qMax(0, m_records->currentRow()));
    const bool inserting = m_span > 0;
    if (inserting)
        beginInsertRows({}, 0, m_span - 1);
    m_shelved = false;
    if (inserting)
        endInsertRows();
    emit unshelved();
}

void GridRows::updateWatch()
{
    // Filters are set or taken away only when the list crosses the size limit, so calling this
    // after every change is cheap.
    const bool watch = m_records->rowCount() > LargeRows;
    if (watch == m_watching)
        return;
    m_watching = watch;
    for (const QPointer<QWidget> &w : std::as_const(m_watched)) {
        // A watched parent may have been destroyed meanwhile, which leaves a null pointer.
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
    if (!watch)
        return;
    // The grid comes into sight or goes out of it when it or any widget
    // around it is shown or hidden.
    for (QWidget *w = m_grid; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

bool GridRows::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ShowToParent:
        // Showing one parent is not enough while another one around the grid is still hidden.
        if (m_shelved && gridCanBeSeen())
            unshelve();
        break;
    case QEvent::Hide:
    case QEvent::HideToParent:
        if (!m_shelved && shouldShelve(m_records->rowCount()))
            shelve();
        break;
    default:
        break;
    }
    return QAbstractTableModel::eventFilter(watched, event);
}
