#pragma once

#include <QDialog>

struct Forms;

// The "员工详细信息" window.
class Tover_user : public QDialog {
    Q_OBJECT
public:
    explicit Tover_user(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
