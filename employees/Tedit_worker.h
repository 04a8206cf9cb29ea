#pragma once

#include "employees/EmployeeForm.h"

#include <QDialog>

struct Forms;
class RecordNavigator;

// The "编辑员工资料" window: edits the current employee in place.
class Tedit_worker : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_worker(Forms &forms, QWidget *parent = nullptr);

    RecordNavigator *navigator() const { return m_navigator; }

    // 取 消 and the close box drop what was typed.
    void reject() override;

private:
    Forms &m_forms;
    EmployeeForm m_form;
    RecordNavigator *m_navigator;
};
