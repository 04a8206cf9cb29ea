#include "app/Ta_gour.h"

#include "app/Forms.h"

Ta_gour::Ta_gour(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("a_gour"));
    setWindowTitle(QStringLiteral("快速入门"));
}
