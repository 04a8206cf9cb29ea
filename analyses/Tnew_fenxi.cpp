#include "analyses/Tnew_fenxi.h"

#include "app/Forms.h"

Tnew_fenxi::Tnew_fenxi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_fenxi"));
    setWindowTitle(QStringLiteral("创建新销售分析"));
}

void Tnew_fenxi::setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12)
{
    Q_UNUSED(aid) Q_UNUSED(a1) Q_UNUSED(a2) Q_UNUSED(a12)
}
