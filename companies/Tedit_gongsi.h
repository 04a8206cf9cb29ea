#pragma once

#include <QDialog>

struct Forms;
struct CompanyForm;
class QComboBox;
class RecordNavigator;

// The "修改公司信息" window: edits the current company of atc2_all in place.
class Tedit_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_gongsi(Forms &forms, QWidget *parent = nullptr);
    ~Tedit_gongsi() override;

    RecordNavigator *saveNavigator() const { return m_save; }

protected:
    // Leaving without saving (取消, close box, Esc) drops what was typed.
    void done(int result) override;

private:
    Forms &m_forms;
    CompanyForm *m_form;
    QComboBox *m_rating;
    RecordNavigator *m_save;
};
