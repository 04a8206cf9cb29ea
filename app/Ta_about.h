#pragma once

#include <QDialog>

struct Forms;

// The "Tandrel CRM" window.
class Ta_about : public QDialog {
    Q_OBJECT
public:
    explicit Ta_about(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
