#pragma once

#include <QDialog>

struct Forms;

// The "产品详细信息" window.
class Tover_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tover_chanpin(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
