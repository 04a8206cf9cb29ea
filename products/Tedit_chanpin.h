#pragma once

#include <QDialog>

struct Forms;

// The "修改产品信息" window.
class Tedit_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_chanpin(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
