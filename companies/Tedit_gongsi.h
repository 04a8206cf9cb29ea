#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
struct CompanyForm;
class QComboBox;
class RecordNavigator;

// The "修改公司信息" window: edits the current company of atc2_all in place.
class Tedit_gongsi : public QDialog {
    Q_OBJECT
public:
    Tedit_gongsi(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);
    ~Tedit_gongsi() override;

    RecordNavigator *saveNavigator() const { return m_save; }

protected:
    // Leaving without saving (取消, close box, Esc) drops what was typed.
    void done(int result) override;

private:
    TData_in *m_data;
    LookupEditors &m_lookups;
    CompanyForm *m_form;
    QComboBox *m_rating;
    RecordNavigator *m_save;
};
