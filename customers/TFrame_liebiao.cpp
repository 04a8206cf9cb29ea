#include "customers/TFrame_liebiao.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_liebiao::TFrame_liebiao(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_liebiao1"));
    setAccessibleName(QStringLiteral("客户列表"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("客户列表"));
    m_grid->setRecordSet(forms.Data_in->atc1_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_liebiao::recordGrids() const
{
    return {m_grid};
}
