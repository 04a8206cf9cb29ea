#pragma once

#include <QDialog>

struct Forms;

// The "创建备忘" window.
class Tnew_beiwang : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_beiwang(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
