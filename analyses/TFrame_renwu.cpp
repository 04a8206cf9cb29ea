/*
 * Sets up the list view of sales analyses on top of ListView, with vtv2_all as its record set. The
 * constructor adds the tool bar buttons, the columns and the delete panel; follow-up and search
 * open dialogs obtained from m_analyses. Those dialogs and this view work on the same record set,
 * so what they change there shows in the grid.
 */
#include "analyses/TFrame_renwu.h"

#include "analyses/AnalysisWindows.h"
#include "analyses/Tfind_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ViewChrome.h"

#include <QLabel>
#include <QToolBar>

TFrame_renwu::TFrame_renwu(TData_in *data, AnalysisWindows &analysisWindows, QWidget *parent)
    : ListView(QStringLiteral("销售分析"), data->vtv2_all, QStringLiteral("请先创建销售分析"), parent)
    , m_data(data)
    , m_analyses(analysisWindows)
{
    setObjectName(QStringLiteral("Frame_renwu1"));

    QWidget *bar = ViewChrome::titleBar(QStringLiteral("销售分析"), QStringLiteral(":/icons/tip.svg"),
                                        QStringLiteral("建立一个档案,用于跟踪潜在客户。"), this);
    layOut({ViewChrome::pictureStrip(QStringLiteral(":/icons/analysis.svg"), this), toolBar(), bar});

    addButton(QStringLiteral("跟 进"), QStringLiteral("跟进选中的销售分析"), [this] { followUp(); });
    addButton(QStringLiteral("删 除"), QStringLiteral("删除选中的销售分析"), guarded([this] { deletePanel()->open(); }));
    toolBar()->addSeparator();
    addButton(QStringLiteral("刷 新"), QStringLiteral("刷新数据"), [this] { m_data->vtv2_all->rerun(); });
    addButton(QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索"), guarded([this] { m_analyses.find_fenxi()->exec(); }));
    addButton(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"),
              [this] { ListReports::run(m_data, ListReports::Kind::Analyses, this); });
    toolBar()->addSeparator();
    addHelpButton();
    ViewChrome::addToTitleBar(bar, makeNavigator(bar));

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    showColumns({
        {"hid", "编号", left, false, {}, false, 45},
        {"h9", "当前进度", left, false, {}, true},
        {"h12", "客户姓名"},
        {"h13", " "},
        {"h2", "有意向的产品", left, false, {}, false, 140},
        {"h4", "数量", left},
        {"h5", "单价", left},
        {"h6", "总计", left, false, QColor(Qt::red)},
        {"h7", "预计签单日"},
        {"h8", "概率", left, false, {}, false, 50},
    });
    // The signal's index is dropped: followUp reads the current row of vtv2_all instead, so the
    // grid and the record set have to agree on the current row.
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrame_renwu::followUp);

    setUpDelete(QStringLiteral("删除销售分析"), QString(), {toolBar(), bar, grid()},
                QStringLiteral("销售分析已被成功删除！"));
}

void TFrame_renwu::followUp()
{
    RecordSet *analyses = m_data->vtv2_all;
    // The follow-up button and the double click come here without the guarded wrapper that delete
    // and search use, so the empty list and the missing current row are caught here.
    if (analyses->isEmpty() || analyses->currentRow() < 0)
        return;
    // The dialog is filled before exec, which blocks until it closes. Both calls must return the
    // same dialog, which AnalysisWindows ensures by keeping it.
    m_analyses.over_fenxi()->setAnalysis(*analyses);
    m_analyses.over_fenxi()->exec();
}
