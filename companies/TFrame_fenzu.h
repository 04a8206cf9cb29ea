#pragma once

#include <QWidget>

struct Forms;
class RecordGrid;

// The 公司 view of the main window.
class TFrame_fenzu : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_fenzu(Forms &forms, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    // Brings the "描述" tab of the company details to the front.
    void showDescriptionTab();

private:
    Forms &m_forms;
    RecordGrid *m_grid;
};
