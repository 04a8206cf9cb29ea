#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TData_in;

// The "搜索公司" window: narrows the shared company list to the companies
// matching every field.
class Tfind_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_gongsi(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void search();

    TData_in *m_data;
    QLineEdit *m_name;            // c1
    QLineEdit *m_englishName;     // c2
    QLineEdit *m_shortName;       // c3
    QLineEdit *m_address;         // c4
    QLineEdit *m_postcode;        // c5
    QLineEdit *m_website;         // c6
    QComboBox *m_relationship;    // c7
    QLineEdit *m_products;        // c8
    QComboBox *m_industry;        // c9
    QComboBox *m_salesScale;      // c10
    QLineEdit *m_switchboard;     // c11
    QLineEdit *m_fax;             // c12
    QLineEdit *m_switchboardArea; // c14
    QLineEdit *m_faxArea;         // c15
    QLineEdit *m_faxExt;          // c16
};
