#include "activities/Tring.h"

#include "app/Forms.h"

Tring::Tring(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("ring"));
    setWindowTitle(QStringLiteral("销售活动提醒"));
}
