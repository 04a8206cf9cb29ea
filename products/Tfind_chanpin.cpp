#include "products/Tfind_chanpin.h"

#include "app/Forms.h"

Tfind_chanpin::Tfind_chanpin(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_chanpin"));
    setWindowTitle(QStringLiteral("搜索产品"));
}
