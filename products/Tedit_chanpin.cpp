#include "products/Tedit_chanpin.h"

#include "app/Forms.h"

Tedit_chanpin::Tedit_chanpin(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("edit_chanpin"));
    setWindowTitle(QStringLiteral("修改产品信息"));
}
