#pragma once

#include <QDialog>

struct Forms;

// The "结束销售活动" window.
class Tover_sell : public QDialog {
    Q_OBJECT
public:
    explicit Tover_sell(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
