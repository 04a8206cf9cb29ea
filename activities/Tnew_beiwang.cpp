#include "activities/Tnew_beiwang.h"

#include "app/Forms.h"

Tnew_beiwang::Tnew_beiwang(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_beiwang"));
    setWindowTitle(QStringLiteral("创建备忘"));
}
