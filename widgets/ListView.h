#pragma once

#include <QWidget>
#include <functional>

class DeletePanel;
class QToolBar;
class RecordGrid;
class RecordNavigator;
class RecordSet;
struct GridColumn;

// A view of the main window over one shared list: a toolbar of captioned
// buttons, the read-only record grid, a navigator where the view shows one,
// and the delete panel that lies over the view. Each view adds its own
// buttons, columns, bars and rules, and lays itself out.
//
// The grid takes its place in the tab order when the view lays it out: after
// the buttons and bars made before, before those made after.
class ListView : public QWidget {
    Q_OBJECT
public:
    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    RecordGrid *grid() const { return m_grid; }
    DeletePanel *deletePanel() const { return m_deletePanel; }

protected:
    // `name` is the view's accessible name, and the grid's. Commands that need
    // rows of `records` say `emptyMessage` while it has none.
    ListView(const QString &name, RecordSet *records, const QString &emptyMessage, QWidget *parent);

    QToolBar *toolBar() const { return m_toolBar; }

    // A toolbar button (see ViewChrome::addButton) that runs `action`.
    void addButton(const QString &caption, const QString &hint, const std::function<void()> &action,
                   const QString &icon = {});
    // The button that starts the help program.
    void addHelpButton(const QString &caption = QStringLiteral("帮 助"), const QString &icon = {});
    // True when the list has rows; otherwise says so and returns false.
    bool hasRecords();
    // `command` for a command that needs rows: on an empty list it only says so.
    std::function<void()> guarded(std::function<void()> command);

    // The navigator over the list: first, prior, next and last.
    RecordNavigator *makeNavigator(QWidget *parent);
    // The grid shows `columns`, without row numbers.
    void showColumns(const QList<GridColumn> &columns);
    // The delete panel's title and text, the parts of the view it disables
    // while it shows, and what it says after a delete.
    void setUpDelete(const QString &title, const QString &text, const QList<QWidget *> &disabled,
                     const QString &deletedMessage);
    // Stacks `parts` top to bottom, edge to edge, above the grid, which takes
    // the rest of the view (a view may instead lay the grid out itself).
    void layOut(const QList<QWidget *> &parts);

private:
    RecordSet *m_records;
    QString m_emptyMessage;
    QToolBar *m_toolBar;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
