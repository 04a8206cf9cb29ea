#pragma once

#include <QDialog>

struct Forms;

// The "搜索产品" window.
class Tfind_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_chanpin(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
