#pragma once

#include "widgets/SearchDialog.h"

class TData_in;

// The "搜索公司" window: narrows the shared company list to the companies
// matching every field.
class Tfind_gongsi : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_gongsi(TData_in *data, QWidget *parent = nullptr);

private:
    void search() override;

    TData_in *m_data;
};
