#include "employees/Tnew_user.h"

#include "app/Forms.h"

Tnew_user::Tnew_user(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_user"));
    setWindowTitle(QStringLiteral("创建新员工"));
}
