#pragma once

#include <QDialog>

struct Forms;

// The "修改公司信息" window.
class Tedit_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_gongsi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
