#include "customers/Tnew_lianxiren.h"

#include "app/Forms.h"

Tnew_lianxiren::Tnew_lianxiren(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_lianxiren"));
    setWindowTitle(QStringLiteral("新建客户"));
}
