#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
class CompanyWindows;
struct CustomerForm;

// The "新建客户" window: stores one new customer.
class Tnew_lianxiren : public QDialog {
    Q_OBJECT
public:
    Tnew_lianxiren(TData_in *data, LookupEditors &lookups, CompanyWindows &companyWindows,
                   QWidget *parent = nullptr);
    ~Tnew_lianxiren() override;

    // Every showing starts from a blank form.
    int exec() override;

    // The chosen company: its key (a14) and name (a18); empty when none.
    QString companyKey() const { return m_companyKey; }

private:
    void reset();
    void chooseCompany(int row);
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    CompanyWindows &m_companies;
    CustomerForm *m_form;
    QString m_companyKey;
    QString m_companyName;
};
