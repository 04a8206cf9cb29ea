#pragma once

#include <QDialog>

struct Forms;

// The "新产品" window.
class Tnew_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_chanpin(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
