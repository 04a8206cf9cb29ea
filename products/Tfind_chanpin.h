#pragma once

#include "widgets/SearchDialog.h"

class TData_in;

// The "搜索产品" window: narrows the shared product list to the products
// matching every criterion.
class Tfind_chanpin : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_chanpin(TData_in *data, QWidget *parent = nullptr);

private:
    void search() override;

    TData_in *m_data;
};
