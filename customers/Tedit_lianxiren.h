#pragma once

#include <QDialog>

struct Forms;
struct CustomerForm;
class RecordNavigator;

// The "修改客户" window: edits the current customer of atc1_all in place.
class Tedit_lianxiren : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_lianxiren(Forms &forms, QWidget *parent = nullptr);
    ~Tedit_lianxiren() override;

    // Every showing starts compact; the fields show the current row.
    int exec() override;

    RecordNavigator *saveNavigator() const { return m_save; }

protected:
    // Leaving without saving (取消, close box, Esc) drops what was typed.
    void done(int result) override;

private:
    void saved();

    Forms &m_forms;
    CustomerForm *m_form;
    RecordNavigator *m_save;
};
