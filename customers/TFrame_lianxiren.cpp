#include "customers/TFrame_lianxiren.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFrame_lianxiren::TFrame_lianxiren(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_tabs(new QTabWidget(this))
    , m_activities(new RecordGrid)
    , m_memos(new RecordGrid)
    , m_analyses(new RecordGrid)
{
    setObjectName(QStringLiteral("Frame_lianxiren1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    const struct {
        RecordGrid *grid;
        RecordSet *records;
        const char *caption;
    } tabs[] = {
        {m_activities, forms.Data_in->vtv1_all, "活动"},
        {m_memos, forms.Data_in->vtv3_all, "备忘"},
        {m_analyses, forms.Data_in->vtv2_all, "分析"},
    };
    for (const auto &tab : tabs) {
        tab.grid->setRecordSet(tab.records);
        tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tab.grid->setAccessibleName(QString::fromUtf8(tab.caption));
        m_tabs->addTab(tab.grid, QString::fromUtf8(tab.caption));
    }
}

QList<RecordGrid *> TFrame_lianxiren::recordGrids() const
{
    return {m_activities, m_memos, m_analyses};
}
