#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class SearchDateField;
class TData_in;

// The "搜索销售分析" window: narrows the shared analysis list to the analyses
// matching every criterion.
class Tfind_fenxi : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_fenxi(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void search();

    TData_in *m_data;
    QLineEdit *m_chineseName;    // h12
    QLineEdit *m_englishName;    // h13
    QComboBox *m_product;        // h2
    QLineEdit *m_quantity;       // h4
    QLineEdit *m_unitPrice;      // h5
    QLineEdit *m_total;          // h6
    SearchDateField *m_signDate; // h7
    QComboBox *m_salesType;      // h3
    QComboBox *m_competitor;     // h10
    QComboBox *m_stage;          // h9
    QLineEdit *m_probability;    // h8
};
