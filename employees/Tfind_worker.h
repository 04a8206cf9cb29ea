#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class SearchDateField;
class TData_in;

// The "搜索员工" window: narrows the shared employee list to the employees
// matching every criterion. Its two date pickers keep their dates between
// showings; their criteria start empty each time.
class Tfind_worker : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_worker(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void search();

    TData_in *m_data;
    QLineEdit *m_chineseName;      // u1
    QLineEdit *m_englishName;      // u2
    QComboBox *m_sex;              // u20
    QLineEdit *m_ethnicGroup;      // u6
    QLineEdit *m_idCard;           // u8
    QLineEdit *m_education;        // u9
    QLineEdit *m_school;           // u10
    QLineEdit *m_fieldOfStudy;     // u11
    QLineEdit *m_yearsOfWork;      // u12
    QLineEdit *m_nativePlace;      // u7
    QComboBox *m_status;           // u19
    QComboBox *m_department;       // u5
    QComboBox *m_position;         // u4
    SearchDateField *m_joined;     // u17
    SearchDateField *m_confirmed;  // u18
    QLineEdit *m_residence;        // u13
    QLineEdit *m_postcode;         // u14
    QLineEdit *m_phone;            // u15
    QLineEdit *m_mobile;           // u16
    QLineEdit *m_email;            // u22
};
