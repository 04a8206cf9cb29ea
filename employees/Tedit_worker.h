#pragma once

#include <QDialog>

struct Forms;

// The "编辑员工资料" window.
class Tedit_worker : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_worker(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
