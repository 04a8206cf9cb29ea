#pragma once

#include <QDialog>

struct Forms;

// The "跟进销售分析" window.
class Tover_fenxi : public QDialog {
    Q_OBJECT
public:
    explicit Tover_fenxi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
