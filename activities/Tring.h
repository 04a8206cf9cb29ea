#pragma once

#include <QDialog>

struct Forms;

// The "销售活动提醒" window.
class Tring : public QDialog {
    Q_OBJECT
public:
    explicit Tring(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
