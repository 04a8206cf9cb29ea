#pragma once

#include <QDialog>

struct Forms;

// The quick-start guide "快速入门".
class Ta_gour : public QDialog {
    Q_OBJECT
public:
    explicit Ta_gour(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
