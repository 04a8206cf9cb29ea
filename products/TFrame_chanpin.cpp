#include "products/TFrame_chanpin.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_chanpin::TFrame_chanpin(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_chanpin1"));
    setAccessibleName(QStringLiteral("产品"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("产品"));
    m_grid->setRecordSet(forms.Data_in->vtv4_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_chanpin::recordGrids() const
{
    return {m_grid};
}
