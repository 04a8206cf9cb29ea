#include "activities/Tnew_beiwang.h"

#include "app/Forms.h"

Tnew_beiwang::Tnew_beiwang(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_beiwang"));
    setWindowTitle(QStringLiteral("创建备忘"));
}

void Tnew_beiwang::prepareCustomerMemo(const QString &aid, const QString &a1)
{
    Q_UNUSED(aid) Q_UNUSED(a1)
}

void Tnew_beiwang::prepareCompanyMemo(const QString &cid, const QString &c1)
{
    Q_UNUSED(cid) Q_UNUSED(c1)
}
