#include "employees/Tedit_worker.h"

#include "app/Forms.h"

Tedit_worker::Tedit_worker(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("edit_worker"));
    setWindowTitle(QStringLiteral("编辑员工资料"));
}
