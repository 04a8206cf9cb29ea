#include "activities/TFrame_jihua.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_jihua::TFrame_jihua(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_jihua1"));
    setAccessibleName(QStringLiteral("销售活动"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("销售活动"));
    m_grid->setRecordSet(forms.Data_in->vtv1_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_jihua::recordGrids() const
{
    return {m_grid};
}
