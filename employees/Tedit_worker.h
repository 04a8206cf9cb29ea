#pragma once

#include "employees/EmployeeForm.h"

#include <QDialog>

class TData_in;
class LookupEditors;
class RecordNavigator;

// The "编辑员工资料" window: edits the current employee in place.
class Tedit_worker : public QDialog {
    Q_OBJECT
public:
    Tedit_worker(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);

    RecordNavigator *navigator() const { return m_navigator; }

    // 取 消 and the close box drop what was typed.
    void reject() override;

private:
    TData_in *m_data;
    LookupEditors &m_lookups;
    EmployeeForm m_form;
    RecordNavigator *m_navigator;
};
