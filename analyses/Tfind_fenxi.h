#pragma once

#include <QDialog>

struct Forms;

// The "搜索销售分析" window.
class Tfind_fenxi : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_fenxi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
