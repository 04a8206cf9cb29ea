#include "customers/Tfind_lianxiren.h"

#include "app/Forms.h"

Tfind_lianxiren::Tfind_lianxiren(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_lianxiren"));
    setWindowTitle(QStringLiteral("搜索联系人"));
}
