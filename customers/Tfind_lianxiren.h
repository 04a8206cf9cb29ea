#pragma once

#include "widgets/SearchDialog.h"

class TData_in;

// The "搜索联系人" window: narrows the shared customer list to the customers
// matching every field.
class Tfind_lianxiren : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_lianxiren(TData_in *data, QWidget *parent = nullptr);

private:
    void search() override;

    TData_in *m_data;
};
