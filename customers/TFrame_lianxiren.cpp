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
        {m_memos, forms.Data_in->vtv3_all, "备忘"},
        {m_activities, forms.Data_in->vtv1_all, "活动"},
        {m_analyses, forms.Data_in->vtv2_all, "分析"},
    };
    for (const auto &tab : tabs) {
        tab.grid->setRecordSet(tab.records);
        tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tab.grid->setAccessibleName(QString::fromUtf8(tab.caption));
        m_tabs->addTab(tab.grid, QString::fromUtf8(tab.caption));
    }
    for (const char *caption : {"所属", "补充信息", "信用"})
        m_tabs->addTab(new QWidget, QString::fromUtf8(caption));
    showTab(Tab::Company);
}

void TFrame_lianxiren::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(int(tab));
}

TFrame_lianxiren::Tab TFrame_lianxiren::currentTab() const
{
    return Tab(m_tabs->currentIndex());
}

QList<RecordGrid *> TFrame_lianxiren::recordGrids() const
{
    return {m_activities, m_memos, m_analyses};
}
