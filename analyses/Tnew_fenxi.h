#pragma once

#include <QDialog>

struct Forms;

// The "创建新销售分析" window.
class Tnew_fenxi : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_fenxi(Forms &forms, QWidget *parent = nullptr);

    // The customer the new analysis is for: key and names shown in the form.
    void setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12);

private:
    Forms &m_forms;
};
