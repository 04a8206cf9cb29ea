#include "companies/Tnew_gongsi.h"

#include "app/Forms.h"

Tnew_gongsi::Tnew_gongsi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("new_gongsi"));
    setWindowTitle(QStringLiteral("新建公司信息"));
}
