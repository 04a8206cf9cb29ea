#include "widgets/LookupListButton.h"

#include "data/LookupLists.h"

LookupListButton::LookupListButton(Forms &forms, int list, QWidget *parent)
    : QToolButton(parent)
    , m_forms(forms)
    , m_list(list)
{
    setText(QStringLiteral("..."));
    setObjectName(QStringLiteral("lookup%1").arg(list));
    setToolTip(QStringLiteral("编辑"));
    setAccessibleDescription(LookupLists::name(list));
    // The editor is looked up when pressed: it may be created after this form.
    connect(this, &QToolButton::clicked, this, [this] { LookupLists::openEditor(m_forms, m_list); });
}
