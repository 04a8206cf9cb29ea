#include "app/Ta_about.h"

#include "app/Forms.h"

Ta_about::Ta_about(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("a_about"));
    setWindowTitle(QStringLiteral("Tandrel CRM"));
}
