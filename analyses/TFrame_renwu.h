#pragma once

#include <QWidget>

class TData_in;
class AnalysisWindows;
class DeletePanel;
class QToolBar;
class RecordGrid;

// The 销售分析 view of the main window: all analyses, follow-up and delete.
class TFrame_renwu : public QWidget {
    Q_OBJECT
public:
    TFrame_renwu(TData_in *data, AnalysisWindows &analysisWindows, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    void followUp();
    void startDelete();
    void search();
    void report();

    TData_in *m_data;
    AnalysisWindows &m_analyses;
    QToolBar *m_toolBar;
    QWidget *m_bar;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
