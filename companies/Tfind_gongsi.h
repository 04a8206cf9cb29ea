#pragma once

#include <QDialog>

struct Forms;

// The "搜索公司" window.
class Tfind_gongsi : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_gongsi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
