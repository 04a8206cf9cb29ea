#pragma once

#include <QWidget>

struct Forms;
class DeletePanel;
class QLabel;
class QToolBar;
class RecordGrid;

// The 产品 view of the main window: the product list, its toolbar and the
// delete panel.
class TFrame_chanpin : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_chanpin(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    void newProduct();
    void editProduct();
    void startDelete();
    void refresh();
    void search();
    void report();
    void showDetails();

    Forms &m_forms;
    QToolBar *m_toolBar;
    QLabel *m_title;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
