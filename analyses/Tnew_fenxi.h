#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
class Navigation;
class ProductWindows;
class DatePicker;
class NumberField;
class QComboBox;
class QLabel;
class QLineEdit;
class PlainTextField;
class QTabWidget;
class QToolButton;

// The "创建新销售分析" window: one sales analysis for the customer handed
// over by the customer workspace.
class Tnew_fenxi : public QDialog {
    Q_OBJECT
public:
    Tnew_fenxi(TData_in *data, LookupEditors &lookups, Navigation *navigation,
               ProductWindows &productWindows, QWidget *parent = nullptr);

    // The customer the new analysis is for: key and names shown in the form.
    void setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGeneralTab();
    QWidget *buildExtraTab();
    void numberChanged(NumberField *field);
    void chooseProduct(int row);
    void newProduct();
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    Navigation *m_navigation;
    ProductWindows &m_products;
    QString m_aid, m_a1, m_a2, m_a12;
    QTabWidget *m_tabs;
    QLabel *m_customer;
    QComboBox *m_product;       // h2, rows of vtv4_all
    QToolButton *m_newProduct;
    NumberField *m_quantity;    // h4
    NumberField *m_price;       // h5
    NumberField *m_total;       // h6
    DatePicker *m_expected;  // h7
    QLineEdit *m_probability;   // h8
    QComboBox *m_salesType;     // h3, vx10
    QComboBox *m_stage;         // h9, vx11
    QComboBox *m_competitor;    // h10, vx12
    PlainTextField *m_details;  // h11
};
