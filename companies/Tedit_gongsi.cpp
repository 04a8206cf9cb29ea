#include "companies/Tedit_gongsi.h"

#include "app/Forms.h"

Tedit_gongsi::Tedit_gongsi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("edit_gongsi"));
    setWindowTitle(QStringLiteral("修改公司信息"));
}
