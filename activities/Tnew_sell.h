#pragma once

#include <QDialog>

struct Forms;

// The "创建销售活动" window.
class Tnew_sell : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_sell(Forms &forms, QWidget *parent = nullptr);

    // The customer the new activity is for: key and names shown in the form.
    void setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12);

private:
    Forms &m_forms;
};
