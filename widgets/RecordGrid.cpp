#include "widgets/RecordGrid.h"

#include "data/RecordSet.h"
#include "widgets/GridRows.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMetaProperty>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

RecordGrid::RecordGrid(QWidget *parent)
    : QTableView(parent)
    , m_windowRows(GridRows::LargeRows)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The selection stays visible when the grid has no focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // The window slides once the scrolling is done with: a scroll bar moved by
    // a change of the current row must not move the rows under that change.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_slidePending)
            return;
        m_slidePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_slidePending = false;
                slideAtEdge(verticalScrollBar()->value());
            },
            Qt::QueuedConnection);
    });
}

void RecordGrid::setRecordSet(RecordSet *records, const QStringList &shownColumns)
{
    if (m_records)
        disconnect(m_records, nullptr, this, nullptr);
    m_records = records;
    m_shown = shownColumns;
    QAbstractItemModel *old = model();
    auto *rows = new GridRows(this, records, m_windowRows);
    rows->setAnchor([this] { return topRecordRow(); });
    connect(rows, &GridRows::unshelved, this, [this] { followCurrentRow(m_records->currentRow()); });
    connect(rows, &GridRows::windowAboutToMove, this, [this](bool rowsStay) {
        m_choiceBeforeMove = rowsStay && m_choosingSeveral && !m_allChosen ? chosenRows() : QList<int>();
    });
    connect(rows, &GridRows::windowMoved, this, &RecordGrid::windowMoved);
    m_allChosen = false;
    setModel(rows);
    if (qobject_cast<GridRows *>(old))
        old->deleteLater();
    connect(records, &RecordSet::currentRowChanged, this, &RecordGrid::followCurrentRow);
    connect(records, &RecordSet::reopened, this, [this] {
        applyColumns();
        followCurrentRow(m_records->currentRow());
    });
    applyColumns();
    followCurrentRow(records->currentRow());
}

GridRows *RecordGrid::rows() const
{
    return qobject_cast<GridRows *>(model());
}

int RecordGrid::recordRow(int gridRow) const
{
    const GridRows *r = rows();
    return r ? r->toRecord(gridRow) : gridRow;
}

int RecordGrid::gridRow(int recordRow) const
{
    const GridRows *r = rows();
    return r ? r->toView(recordRow) : recordRow;
}

int RecordGrid::shownColumnFrom(int column) const
{
    while (column < model()->columnCount() && isColumnHidden(column))
        ++column;
    return column;
}

int RecordGrid::topRecordRow() const
{
    const int top = rowAt(0);
    return top >= 0 ? recordRow(top) : (m_records ? m_records->currentRow() : -1);
}

void RecordGrid::windowMoved(int anchorRow)
{
    // followCurrentRow() moved it, and shows the current row itself.
    if (m_syncing)
        return;
    const bool sliding = m_sliding;
    m_sliding = true;
    const int anchor = gridRow(anchorRow);
    if (anchor >= 0)
        scrollTo(model()->index(anchor, horizontalHeader()->logicalIndexAt(0)), PositionAtTop);
    if (m_records) {
        const int current = gridRow(m_records->currentRow());
        m_syncing = true;
        if (current >= 0)
            selectionModel()->setCurrentIndex(model()->index(current, shownColumnFrom(0)),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The rows chosen before stay chosen where the window still holds
        // them: in one selection, a range for each run of rows.
        QItemSelection kept;
        for (const int row : std::as_const(m_choiceBeforeMove)) {
            const int shown = gridRow(row);
            if (shown < 0)
                continue;
            if (!kept.isEmpty() && kept.last().bottom() == shown - 1)
                kept.last() = QItemSelectionRange(kept.last().topLeft(), model()->index(shown, 0));
            else
                kept.select(model()->index(shown, 0), model()->index(shown, 0));
        }
        if (!kept.isEmpty())
            selectionModel()->select(kept, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_choiceBeforeMove.clear();
        m_syncing = false;
        if (m_allChosen) {
            m_choosingAll = true;
            QTableView::selectAll();
            m_choosingAll = false;
        }
    }
    m_sliding = sliding;
}

void RecordGrid::slideAtEdge(int value)
{
    GridRows *r = rows();
    if (m_sliding || m_syncing || !r || !r->isWindowed())
        return;
    const QScrollBar *bar = verticalScrollBar();
    const bool atTop = value == bar->minimum() && r->offset() > 0;
    const bool atBottom = value == bar->maximum() && r->offset() + r->rowCount() < m_records->rowCount();
    if (!atTop && !atBottom)
        return;
    // The rows on screen stay where they are; the window moves under them.
    m_sliding = true;
    r->centreOn(topRecordRow());
    m_sliding = false;
}

QString RecordGrid::columnAt(int logical) const
{
    return m_records ? m_records->columns().value(logical) : QString();
}

void RecordGrid::applyColumns()
{
    if (!m_records || m_shown.isEmpty())
        return;
    QHeaderView *header = horizontalHeader();
    const QStringList all = m_records->columns();
    for (int c = 0; c < all.size(); ++c)
        setColumnHidden(c, !m_shown.contains(all[c], Qt::CaseInsensitive));
    for (int i = 0; i < m_shown.size(); ++i) {
        const int logical = m_records->column(m_shown[i]);
        if (logical < 0)
            continue;
        const int from = header->visualIndex(logical);
        if (from != i)
            header->moveSection(from, i);
    }
}

void RecordGrid::setChoosingSeveral(bool on)
{
    m_choosingSeveral = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool RecordGrid::allChosen() const
{
    if (!m_choosingSeveral || !m_records)
        return false;
    return m_allChosen || chosenRows().size() >= m_records->loadedRows();
}

QList<int> RecordGrid::chosenRows() const
{
    QList<int> rows;
    if (m_choosingSeveral && m_allChosen && m_records) {
        for (int row = 0; row < m_records->rowCount(); ++row)
            rows << row;
        return rows;
    }
    if (m_choosingSeveral && selectionModel()) {
        for (const QItemSelectionRange &range : selectionModel()->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows << recordRow(row);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    if (rows.isEmpty() && m_records && m_records->currentRow() >= 0)
        rows << m_records->currentRow();
    return rows;
}

void RecordGrid::followCurrentRow(int row)
{
    // The user's click moved it: the rows chosen with it stay chosen.
    if (m_syncing || (m_choosingSeveral && m_movingHere))
        return;
    m_syncing = true;
    if (row < 0) {
        clearSelection();
        setCurrentIndex({});
    } else {
        // A row beyond the grid's window brings the window to it.
        if (GridRows *r = rows())
            r->reveal(row);
        const int shown = gridRow(row);
        const QModelIndex index =
            model()->index(shown, shownColumnFrom(currentIndex().isValid() ? currentIndex().column() : 0));
        if (m_choosingSeveral) {
            // That row alone, whatever keys are held meanwhile.
            m_allChosen = false;
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            setCurrentIndex(index);
            selectRow(shown);
        }
        scrollTo(index);
    }
    m_syncing = false;
}

void RecordGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !m_records || !current.isValid() || recordRow(current.row()) == m_records->currentRow())
        return;
    m_movingHere = true;
    const bool moved = m_records->setCurrentRow(recordRow(current.row()));
    m_movingHere = false;
    if (!moved)
        followCurrentRow(m_records->currentRow());  // a failed post keeps the row
}

void RecordGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // An inserted row left unchanged is dropped when the grid loses focus,
    // unless focus went to the grid's own cell editor.
    if (m_records && m_records->state() == RecordSet::State::Insert && !m_records->isModified()
        && state() != QAbstractItemView::EditingState)
        m_records->cancel();
}

bool RecordGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    QWidget *editor = cellEditor();
    if (!editor || editor == m_typingEditor || !m_records)
        return true;
    // Follow the editor's value (its user property) as it changes.
    const QMetaProperty value = editor->metaObject()->userProperty();
    if (!value.hasNotifySignal())
        return true;
    m_typingEditor = editor;
    m_typingCell = index;
    m_valueBeforeTyping = index.data(Qt::EditRole);
    m_rowChangedBeforeTyping = m_records->isModified();
    m_typed = false;
    const int slot = metaObject()->indexOfSlot("storeTyping()");
    m_typingConnection = connect(editor, value.notifySignal(), this, metaObject()->method(slot));
    // A key that opened the editor has already been typed into it.
    if (value.read(editor).toString() != m_valueBeforeTyping.toString())
        store(editor);
    return true;
}

void RecordGrid::storeTyping()
{
    if (sender() == m_typingEditor)
        store(m_typingEditor);
}

void RecordGrid::store(QWidget *editor)
{
    if (m_storing || !editor)
        return;
    m_storing = true;
    commitData(editor);
    m_storing = false;
    m_typed = true;
}

void RecordGrid::commitData(QWidget *editor)
{
    // An editor left open on a row that is no longer the record set's current
    // one (the set has posted and moved on) has nothing to hand over: what was
    // typed went in as it was typed, and writing now would move the set back.
    if (m_records && editor == m_typingEditor && m_typingCell.isValid()
        && recordRow(m_typingCell.row()) != m_records->currentRow())
        return;
    QTableView::commitData(editor);
}

void RecordGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // While the editor's own typing goes in, the editor is not set again from
    // the row: that would move its cursor to the end.
    if (m_storing) {
        viewport()->update(visualRect(topLeft));
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

QModelIndex RecordGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    GridRows *r = rows();
    if (!r || !m_records || !from.isValid() || !r->isWindowed())
        return to;
    // Keys that go past the window move the record set, and the window follows.
    const int at = r->toRecord(from.row());
    const int page = qMax(1, viewport()->height() / qMax(1, rowHeight(from.row())));
    const bool control = modifiers & Qt::ControlModifier;
    int target;
    switch (action) {
    case MoveUp:
        target = at - 1;
        break;
    case MoveDown:
        target = at + 1;
        break;
    case MovePageUp:
        target = at - page;
        break;
    case MovePageDown:
        target = at + page;
        break;
    case MoveHome:
        target = control ? 0 : at;
        break;
    case MoveEnd:
        target = control ? m_records->rowCount() - 1 : at;
        break;
    default:
        return to;
    }
    target = qBound(0, target, m_records->rowCount() - 1);
    if (r->toView(target) >= 0)
        return to;
    m_records->setCurrentRow(target);
    return currentIndex();
}

void RecordGrid::selectAll()
{
    m_choosingAll = true;
    QTableView::selectAll();
    m_choosingAll = false;
    const GridRows *r = rows();
    m_allChosen = m_choosingSeveral && r && r->isWindowed();
}

void RecordGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!m_choosingAll && !m_sliding)
        m_allChosen = false;
}

void RecordGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool typing = editor == m_typingEditor;
    const bool takeBack = typing && m_typed && hint == QAbstractItemDelegate::RevertModelCache
        && m_records && m_typingCell.isValid() && recordRow(m_typingCell.row()) == m_records->currentRow()
        && m_records->isEditing();
    const QPersistentModelIndex cell = m_typingCell;
    const QVariant before = m_valueBeforeTyping;
    const bool rowChangedBefore = m_rowChangedBeforeTyping;
    if (typing) {
        disconnect(m_typingConnection);
        m_typingEditor = nullptr;
        m_typingCell = QPersistentModelIndex();
        m_typed = false;
    }
    QTableView::closeEditor(editor, hint);
    if (!takeBack)
        return;
    // Escape: a row that held no change before this editor goes back to what
    // it was (a new row left empty goes away); otherwise the cell alone does.
    if (!rowChangedBefore)
        m_records->cancel();
    else if (cell.isValid())
        model()->setData(cell, before, Qt::EditRole);
}

void RecordGrid::commitEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = cellEditor();
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QWidget *RecordGrid::cellEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    for (QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

void RecordGrid::setWheelStepping(bool on)
{
    if (on == m_wheelStepping)
        return;
    m_wheelStepping = on;
    if (on)
        viewport()->installEventFilter(this);
    else
        viewport()->removeEventFilter(this);
}

bool RecordGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Wheel && m_records) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Turning the wheel towards the user goes to the next record.
        if (wheel->angleDelta().y() < 0)
            m_records->next();
        else
            m_records->prior();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

namespace {
RecordGrid::ContextCommands &contextCommands()
{
    static RecordGrid::ContextCommands commands;
    return commands;
}
} // namespace

void RecordGrid::setContextCommands(ContextCommands commands)
{
    contextCommands() = std::move(commands);
}

void RecordGrid::fillContextMenu(QMenu *menu)
{
    if (contextCommands())
        contextCommands()(this, menu);
}

void RecordGrid::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    fillContextMenu(&menu);
    if (menu.isEmpty()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    menu.exec(event->globalPos());
}
