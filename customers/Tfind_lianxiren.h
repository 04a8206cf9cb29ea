#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TData_in;

// The "搜索联系人" window: narrows the shared customer list to the customers
// matching every field.
class Tfind_lianxiren : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_lianxiren(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void search();

    TData_in *m_data;
    QLineEdit *m_chineseName;   // a1
    QLineEdit *m_englishName;   // a2
    QComboBox *m_title;         // a12
    QLineEdit *m_phoneArea;     // a19
    QLineEdit *m_phone;         // a3
    QLineEdit *m_phoneExt;      // a22
    QLineEdit *m_faxArea;       // a21
    QLineEdit *m_fax;           // a7
    QLineEdit *m_faxExt;        // a24
    QLineEdit *m_mobilePrefix;  // a27
    QLineEdit *m_mobile;        // a5
    QLineEdit *m_email;         // a8
    QComboBox *m_company;       // a18
    QComboBox *m_department;    // a13
    QComboBox *m_position;      // a26
};
