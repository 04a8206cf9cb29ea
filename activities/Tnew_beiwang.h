#pragma once

#include <QDialog>

struct Forms;

// The "创建备忘" window.
class Tnew_beiwang : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_beiwang(Forms &forms, QWidget *parent = nullptr);

    // Prepares a customer memo (kind "1") or a company memo (kind "2").
    void prepareCustomerMemo(const QString &aid, const QString &a1);
    void prepareCompanyMemo(const QString &cid, const QString &c1);

private:
    Forms &m_forms;
};
