#pragma once

#include <QWidget>

struct Forms;
class RecordGrid;

// The 客户列表 view of the main window.
class TFrame_liebiao : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_liebiao(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;

private:
    Forms &m_forms;
    RecordGrid *m_grid;
};
