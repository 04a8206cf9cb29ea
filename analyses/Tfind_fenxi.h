#pragma once

#include "widgets/SearchDialog.h"

class TData_in;

// The "搜索销售分析" window: narrows the shared analysis list to the analyses
// matching every criterion.
class Tfind_fenxi : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_fenxi(TData_in *data, QWidget *parent = nullptr);

private:
    void search() override;

    TData_in *m_data;
};
