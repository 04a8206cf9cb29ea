#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
class Navigation;
struct CustomerForm;
class RecordNavigator;

// The "修改客户" window: edits the current customer of atc1_all in place.
class Tedit_lianxiren : public QDialog {
    Q_OBJECT
public:
    Tedit_lianxiren(TData_in *data, LookupEditors &lookups, Navigation *navigation,
                    QWidget *parent = nullptr);
    ~Tedit_lianxiren() override;

    // Every showing starts compact; the fields show the current row.
    int exec() override;

    RecordNavigator *saveNavigator() const { return m_save; }

protected:
    // Leaving without saving (取消, close box, Esc) drops what was typed.
    void done(int result) override;

private:
    void saved();

    TData_in *m_data;
    LookupEditors &m_lookups;
    Navigation *m_navigation;
    CustomerForm *m_form;
    RecordNavigator *m_save;
};
