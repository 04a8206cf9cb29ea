#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
class NumberField;
class QComboBox;
class QLineEdit;
class PlainTextField;
class QPushButton;

// The "新产品" window: enters one product.
class Tnew_chanpin : public QDialog {
    Q_OBJECT
public:
    Tnew_chanpin(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);

    // The name of the product stored by the last "确 定".
    QString savedName() const { return m_savedName; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    QString m_savedName;
    QLineEdit *m_name;         // o1
    QComboBox *m_status;       // o11, kept between showings
    QComboBox *m_category;     // o2
    QComboBox *m_sub1;         // o3
    QComboBox *m_sub2;         // o4
    QLineEdit *m_created;      // o8
    NumberField *m_stock;      // o10
    NumberField *m_cost;       // o5
    NumberField *m_lowest;     // o6
    NumberField *m_standard;   // o7
    PlainTextField *m_description;  // o9
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
