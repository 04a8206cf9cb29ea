/*
 * Declares the entry dialog, whose exec() empties the form before showing it and whose save() slot
 * closes it after a successful insert.
 */
#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
struct CompanyForm;
class RatingButtons;

// The "新建公司信息" window: stores one new company.
class Tnew_gongsi : public QDialog {
    Q_OBJECT
public:
    Tnew_gongsi(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);
    ~Tnew_gongsi() override;

    int exec() override;

private:
    void reset();
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    CompanyForm *m_form;
    RatingButtons *m_rating;
};
