#include "employees/Tfind_worker.h"

#include "app/Forms.h"

Tfind_worker::Tfind_worker(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_worker"));
    setWindowTitle(QStringLiteral("搜索员工"));
}
