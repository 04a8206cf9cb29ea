#include "analyses/TFrame_renwu.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_renwu::TFrame_renwu(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_renwu1"));
    setAccessibleName(QStringLiteral("销售分析"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("销售分析"));
    m_grid->setRecordSet(forms.Data_in->vtv2_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_renwu::recordGrids() const
{
    return {m_grid};
}
