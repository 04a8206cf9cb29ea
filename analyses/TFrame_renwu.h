#pragma once

#include <QWidget>

struct Forms;
class RecordGrid;

// The 销售分析 view of the main window.
class TFrame_renwu : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_renwu(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;

private:
    Forms &m_forms;
    RecordGrid *m_grid;
};
