#include "lookups/LookupListButton.h"

#include "lookups/LookupLists.h"

LookupListButton::LookupListButton(LookupEditors &editors, int list, QWidget *parent)
    : QToolButton(parent)
    , m_editors(editors)
    , m_list(list)
{
    setText(QStringLiteral("..."));
    setObjectName(QStringLiteral("lookup%1").arg(list));
    setToolTip(LookupLists::name(list));
    setAccessibleDescription(LookupLists::name(list));
    // The editor is looked up when pressed: it may be made after this form.
    connect(this, &QToolButton::clicked, this, [this] { LookupLists::openEditor(m_editors, m_list); });
}
