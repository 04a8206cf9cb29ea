#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

class QMenu;

class GridRows;
class RecordSet;

// A grid over a shared record set: its highlighted row is the record set's
// current row, both ways. Shows the named columns in the order given.
//
// What is typed into a cell goes into the record set's row as it is typed, so
// the row holds it however it is left: the navigator's save or insert button,
// a move of the current row by any control, or closing the window. Escape
// takes back what the open cell editor changed.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);

    void setRecordSet(RecordSet *records, const QStringList &shownColumns = {});
    RecordSet *recordSet() const { return m_records; }
    // Column of the record set under grid column `visual` (for delegates).
    QString columnAt(int logical) const;

    // Lets the user choose several rows (Ctrl and Shift clicks) beside the
    // current one, which still follows the record set; a move of the current
    // record by anything but the grid itself chooses that row alone. Off
    // unless asked for.
    void setChoosingSeveral(bool on);
    // The rows chosen (rows of the record set), in order; the current row
    // alone (or none) when the grid does not choose several. Every row read
    // when all were chosen (Ctrl+A), also where the list is longer than the
    // grid's window.
    QList<int> chosenRows() const;
    // Every row read is chosen (Ctrl+A, or a choice covering them all),
    // without listing them.
    bool allChosen() const;

    // A list longer than this is shown through a window of this many rows
    // (see GridRows); takes effect at the next setRecordSet().
    void setWindowRows(int rows) { m_windowRows = rows; }
    // The record set's row shown in a row of the grid, and the grid's row of
    // a record set row (-1 when the window does not hold it).
    int recordRow(int gridRow) const;
    int gridRow(int recordRow) const;

    // The mouse wheel steps the current record by one instead of scrolling.
    void setWheelStepping(bool on);
    bool wheelStepping() const { return m_wheelStepping; }

    // Hands the text of an open cell editor to the record set.
    void commitEditing();
    // The open cell editor, if a cell is being edited.
    QWidget *cellEditor() const;
    using QTableView::edit;

    // The commands a right click on any grid offers; the application sets
    // them once, for every grid made before or after.
    using ContextCommands = std::function<void(RecordGrid *grid, QMenu *menu)>;
    static void setContextCommands(ContextCommands commands);
    // Puts the commands for this grid into `menu`.
    void fillContextMenu(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void selectAll() override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

protected slots:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private slots:
    // The open cell editor's value changed: hand it to the record set.
    void storeTyping();

private:
    void store(QWidget *editor);
    void applyColumns();
    void followCurrentRow(int row);
    GridRows *rows() const;
    // The first column from `column` on that is not hidden.
    int shownColumnFrom(int column) const;
    // The record set's row at the top of the grid's screen.
    int topRecordRow() const;
    // The window moved: `anchorRow` goes to the top, the current row is shown.
    void windowMoved(int anchorRow);
    // The scroll bar reached an end of the window that is not an end of the list.
    void slideAtEdge(int value);

    RecordSet *m_records = nullptr;
    QStringList m_shown;
    bool m_wheelStepping = false;
    bool m_syncing = false;
    bool m_choosingSeveral = false;
    bool m_movingHere = false;  // the grid itself moves the current record
    int m_windowRows;
    bool m_sliding = false;
    bool m_slidePending = false;
    bool m_allChosen = false;   // Ctrl+A chose every row, beyond the window too
    QList<int> m_choiceBeforeMove;  // rows chosen when the window began to move
    bool m_choosingAll = false;

    // The cell editor that hands over its typing, and what Escape goes back to.
    QPointer<QWidget> m_typingEditor;
    QMetaObject::Connection m_typingConnection;
    QPersistentModelIndex m_typingCell;
    QVariant m_valueBeforeTyping;
    bool m_rowChangedBeforeTyping = false;
    bool m_typed = false;
    bool m_storing = false;
};
