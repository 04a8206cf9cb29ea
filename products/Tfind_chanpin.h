#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class SearchDateField;
class TData_in;

// The "搜索产品" window: narrows the shared product list to the products
// matching every criterion.
class Tfind_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_chanpin(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void search();

    TData_in *m_data;
    QLineEdit *m_name;            // o1
    SearchDateField *m_created;   // o8
    QComboBox *m_status;          // o11
    QComboBox *m_category;        // o2
    QComboBox *m_subcategory1;    // o3
    QComboBox *m_subcategory2;    // o4
    QLineEdit *m_stock;           // o10
    QLineEdit *m_costPrice;       // o5
    QLineEdit *m_lowestPrice;     // o6
    QLineEdit *m_standardPrice;   // o7
};
