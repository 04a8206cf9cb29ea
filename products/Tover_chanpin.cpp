#include "products/Tover_chanpin.h"

#include "app/Forms.h"

Tover_chanpin::Tover_chanpin(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("over_chanpin"));
    setWindowTitle(QStringLiteral("产品详细信息"));
}
