#pragma once

#include <QWidget>

struct Forms;
class RecordGrid;

// The 产品 view of the main window.
class TFrame_chanpin : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_chanpin(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;

private:
    Forms &m_forms;
    RecordGrid *m_grid;
};
