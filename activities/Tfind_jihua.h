#pragma once

#include <QDialog>

struct Forms;

// The "搜索销售活动" window.
class Tfind_jihua : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_jihua(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
