#include "activities/Tfind_jihua.h"

#include "app/Forms.h"

Tfind_jihua::Tfind_jihua(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_jihua"));
    setWindowTitle(QStringLiteral("搜索销售活动"));
}
