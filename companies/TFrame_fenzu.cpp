#include "companies/TFrame_fenzu.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QVBoxLayout>

TFrame_fenzu::TFrame_fenzu(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_grid(new RecordGrid(this))
{
    setObjectName(QStringLiteral("Frame_fenzu1"));
    setAccessibleName(QStringLiteral("公司"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_grid->setAccessibleName(QStringLiteral("公司"));
    m_grid->setRecordSet(forms.Data_in->atc2_all);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<RecordGrid *> TFrame_fenzu::recordGrids() const
{
    return {m_grid};
}

void TFrame_fenzu::showDescriptionTab()
{
}
