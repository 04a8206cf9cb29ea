#include "customers/Tedit_lianxiren.h"

#include "app/Forms.h"

Tedit_lianxiren::Tedit_lianxiren(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("edit_lianxiren"));
    setWindowTitle(QStringLiteral("修改客户"));
}
