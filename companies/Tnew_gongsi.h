#pragma once

#include <QDialog>

struct Forms;
struct CompanyForm;
class RatingButtons;

// The "新建公司信息" window: stores one new company.
class Tnew_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_gongsi(Forms &forms, QWidget *parent = nullptr);
    ~Tnew_gongsi() override;

    int exec() override;

private:
    void reset();
    void save();

    Forms &m_forms;
    CompanyForm *m_form;
    RatingButtons *m_rating;
};
