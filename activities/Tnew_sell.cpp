#include "activities/Tnew_sell.h"

#include "app/Forms.h"

Tnew_sell::Tnew_sell(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_sell"));
    setWindowTitle(QStringLiteral("创建销售活动"));
}

void Tnew_sell::setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12)
{
    Q_UNUSED(aid) Q_UNUSED(a1) Q_UNUSED(a2) Q_UNUSED(a12)
}
