#pragma once

#include <QDialog>

struct Forms;

// The "搜索联系人" window.
class Tfind_lianxiren : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_lianxiren(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
