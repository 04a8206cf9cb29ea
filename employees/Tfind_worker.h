#pragma once

#include <QDialog>

struct Forms;

// The "搜索员工" window.
class Tfind_worker : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_worker(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
