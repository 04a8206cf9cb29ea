#pragma once

#include <QDialog>

struct Forms;

// The "修改客户" window.
class Tedit_lianxiren : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_lianxiren(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
