#pragma once

#include <QWidget>

struct Forms;
class DeletePanel;
class QToolBar;
class RecordGrid;

// The 销售分析 view of the main window: all analyses, follow-up and delete.
class TFrame_renwu : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_renwu(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    void followUp();
    void startDelete();
    void search();
    void report();

    Forms &m_forms;
    QToolBar *m_toolBar;
    QWidget *m_bar;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
