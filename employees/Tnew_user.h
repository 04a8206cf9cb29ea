#pragma once

#include "employees/EmployeeForm.h"

#include <QDialog>

struct Forms;

// The "创建新员工" window: enters one employee. What was typed stays for the
// next showing; only the dates start at today again.
class Tnew_user : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_user(Forms &forms, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();

    Forms &m_forms;
    EmployeeForm m_form;
};
