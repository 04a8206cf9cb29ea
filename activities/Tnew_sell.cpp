#include "activities/Tnew_sell.h"

#include "app/Forms.h"

Tnew_sell::Tnew_sell(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_sell"));
    setWindowTitle(QStringLiteral("创建销售活动"));
}
