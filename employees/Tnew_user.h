#pragma once

#include <QDialog>

struct Forms;

// The "创建新员工" window.
class Tnew_user : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_user(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
