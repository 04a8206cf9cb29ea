#pragma once

#include <QDialog>

struct Forms;

// The "创建新销售分析" window.
class Tnew_fenxi : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_fenxi(Forms &forms, QWidget *parent = nullptr);

private:
    Forms &m_forms;
};
