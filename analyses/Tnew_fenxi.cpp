#include "analyses/Tnew_fenxi.h"

#include "app/Forms.h"

Tnew_fenxi::Tnew_fenxi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_fenxi"));
    setWindowTitle(QStringLiteral("创建新销售分析"));
}
