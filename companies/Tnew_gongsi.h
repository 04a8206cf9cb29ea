#pragma once

#include <QDialog>

struct Forms;

// The "新建公司信息" window.
class Tnew_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_gongsi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
