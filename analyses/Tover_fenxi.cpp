#include "analyses/Tover_fenxi.h"

#include "app/Forms.h"

Tover_fenxi::Tover_fenxi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("over_fenxi"));
    setWindowTitle(QStringLiteral("跟进销售分析"));
}
