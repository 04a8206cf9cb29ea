#pragma once

#include <QDialog>

struct Forms;

// The "创建销售活动" window.
class Tnew_sell : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_sell(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
