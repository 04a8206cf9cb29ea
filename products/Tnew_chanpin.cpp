#include "products/Tnew_chanpin.h"

#include "app/Forms.h"

Tnew_chanpin::Tnew_chanpin(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_chanpin"));
    setWindowTitle(QStringLiteral("新产品"));
}
