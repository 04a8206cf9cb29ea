#pragma once

#include <QWidget>

class TData_in;
class EmployeeWindows;
class DeletePanel;
class QLabel;
class QToolBar;
class RecordGrid;

// The 员工 view of the main window: the employee list, its toolbar and the
// delete panel.
class TFrame_worker : public QWidget {
    Q_OBJECT
public:
    TFrame_worker(TData_in *data, EmployeeWindows &employeeWindows, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    void editEmployee();
    void startDelete();
    void search();
    void report();
    void showDetails();

    TData_in *m_data;
    EmployeeWindows &m_employees;
    QLabel *m_strip;
    QToolBar *m_toolBar;
    QLabel *m_title;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
