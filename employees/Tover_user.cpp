#include "employees/Tover_user.h"

#include "app/Forms.h"

Tover_user::Tover_user(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("over_user"));
    setWindowTitle(QStringLiteral("员工详细信息"));
}
