#pragma once

#include <QDialog>

struct Forms;

// The "新建客户" window.
class Tnew_lianxiren : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_lianxiren(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
