#pragma once

#include "widgets/SearchDialog.h"

class TData_in;

// The "搜索员工" window: narrows the shared employee list to the employees
// matching every criterion. Its two date pickers keep their dates between
// showings; their criteria start empty each time.
class Tfind_worker : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_worker(TData_in *data, QWidget *parent = nullptr);

private:
    void search() override;

    TData_in *m_data;
};
