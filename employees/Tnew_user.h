#pragma once

#include "employees/EmployeeForm.h"

#include <QDialog>

class TData_in;
class LookupEditors;

// The "创建新员工" window: enters one employee. What was typed stays for the
// next showing; only the dates start at today again.
class Tnew_user : public QDialog {
    Q_OBJECT
public:
    Tnew_user(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    EmployeeForm m_form;
};
