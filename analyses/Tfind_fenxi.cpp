#include "analyses/Tfind_fenxi.h"

#include "app/Forms.h"

Tfind_fenxi::Tfind_fenxi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_fenxi"));
    setWindowTitle(QStringLiteral("搜索销售分析"));
}
