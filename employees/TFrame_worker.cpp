#include "employees/TFrame_worker.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_worker::TFrame_worker(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_worker1"));
    setAccessibleName(QStringLiteral("员工"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("员工"));
    m_grid->setRecordSet(forms.Data_in->utm1_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_worker::recordGrids() const
{
    return {m_grid};
}
