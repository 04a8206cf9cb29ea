#pragma once

#include "widgets/ListView.h"

class TData_in;
class ProductWindows;

// The 产品 view of the main window: the product list, its toolbar and the
// delete panel.
class TFrame_chanpin : public ListView {
    Q_OBJECT
public:
    TFrame_chanpin(TData_in *data, ProductWindows &productWindows, QWidget *parent = nullptr);

private:
    void showDetails();

    TData_in *m_data;
    ProductWindows &m_products;
};
