#pragma once

#include "widgets/ListView.h"

class TData_in;
class EmployeeWindows;

// The 员工 view of the main window: the employee list, its toolbar and the
// delete panel.
class TFrame_worker : public ListView {
    Q_OBJECT
public:
    TFrame_worker(TData_in *data, EmployeeWindows &employeeWindows, QWidget *parent = nullptr);

private:
    void showDetails();

    TData_in *m_data;
    EmployeeWindows &m_employees;
};
