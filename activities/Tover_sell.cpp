#include "activities/Tover_sell.h"

#include "app/Forms.h"

Tover_sell::Tover_sell(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("over_sell"));
    setWindowTitle(QStringLiteral("结束销售活动"));
}
