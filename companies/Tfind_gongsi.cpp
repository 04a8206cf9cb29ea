#include "companies/Tfind_gongsi.h"

#include "app/Forms.h"

Tfind_gongsi::Tfind_gongsi(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("find_gongsi"));
    setWindowTitle(QStringLiteral("搜索公司"));
}
