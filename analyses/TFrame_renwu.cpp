#include "analyses/TFrame_renwu.h"

#include "analyses/AnalysisWindows.h"
#include "analyses/Tfind_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "core/Shell.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Guard.h"
#include "widgets/Msg.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ViewChrome.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const NoAnalyses = "请先创建销售分析";
} // namespace

TFrame_renwu::TFrame_renwu(TData_in *data, AnalysisWindows &analysisWindows, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_analyses(analysisWindows)
    , m_toolBar(ViewChrome::toolBar(this))
    , m_bar(new QWidget(this))
    , m_grid(new RecordGrid(this))
    , m_deletePanel(new DeletePanel(this))
{
    setObjectName(QStringLiteral("Frame_renwu1"));
    setAccessibleName(QStringLiteral("销售分析"));
    RecordSet *analyses = data->vtv2_all;

    using ViewChrome::addButton;
    connect(addButton(m_toolBar, QStringLiteral("跟 进"), QStringLiteral("跟进选中的销售分析")),
            &QToolButton::clicked, this, &TFrame_renwu::followUp);
    connect(addButton(m_toolBar, QStringLiteral("删 除"), QStringLiteral("删除选中的销售分析")),
            &QToolButton::clicked, this, &TFrame_renwu::startDelete);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("刷 新"), QStringLiteral("刷新数据")), &QToolButton::clicked,
            this, [this] { m_data->vtv2_all->rerun(); });
    connect(addButton(m_toolBar, QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索")),
            &QToolButton::clicked, this, &TFrame_renwu::search);
    connect(addButton(m_toolBar, QStringLiteral("报 表"), QStringLiteral("输出\\打印报表")),
            &QToolButton::clicked, this, &TFrame_renwu::report);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("帮 助"), QStringLiteral("帮助手册及版本信息")),
            &QToolButton::clicked, this, [] { Shell::startHelp(); });

    // The bar: title, navigator and the tip.
    m_bar->setObjectName(QStringLiteral("titleBar"));
    m_bar->setAutoFillBackground(true);
    QPalette barColour = m_bar->palette();
    barColour.setColor(QPalette::Window, QColor(0xdd, 0xe8, 0xf4));
    m_bar->setPalette(barColour);
    auto *navigator = new RecordNavigator(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                                              | RecordNavigator::Last,
                                          m_bar);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setRecordSet(analyses);
    navigator->setHint(RecordNavigator::First, QStringLiteral("第一条"));
    navigator->setHint(RecordNavigator::Prior, QStringLiteral("上一条"));
    navigator->setHint(RecordNavigator::Next, QStringLiteral("下一条"));
    navigator->setHint(RecordNavigator::Last, QStringLiteral("最后"));
    auto *title = new QLabel(QStringLiteral("销售分析"), m_bar);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title->setFont(bold);
    auto *tipPicture = new QLabel(m_bar);
    tipPicture->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/tip.svg"), QSize(16, 16)));
    auto *tip = new QLabel(QStringLiteral("建立一个档案,用于跟踪潜在客户。"), m_bar);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    barLayout->addWidget(title);
    barLayout->addSpacing(16);
    barLayout->addWidget(navigator);
    barLayout->addStretch();
    barLayout->addWidget(tipPicture);
    barLayout->addWidget(tip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ViewChrome::pictureStrip(QStringLiteral(":/icons/analysis.svg"), this));
    layout->addWidget(m_toolBar);
    layout->addWidget(m_bar);
    layout->addWidget(m_grid, 1);

    m_grid->setAccessibleName(QStringLiteral("销售分析"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumnLook::apply(m_grid, analyses, {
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
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFrame_renwu::followUp);

    m_deletePanel->setTexts(QStringLiteral("删除销售分析"), QString());
    m_deletePanel->setRecordSet(analyses);
    m_deletePanel->setWidgetsToDisable({m_toolBar, m_bar, m_grid});
    connect(m_deletePanel, &DeletePanel::deleted, this,
            [this] { Msg::information(this, QStringLiteral("销售分析已被成功删除！")); });
}

QList<RecordGrid *> TFrame_renwu::recordGrids() const
{
    return {m_grid};
}

void TFrame_renwu::followUp()
{
    RecordSet *analyses = m_data->vtv2_all;
    if (analyses->isEmpty() || analyses->currentRow() < 0)
        return;
    m_analyses.over_fenxi()->setAnalysis(*analyses);
    m_analyses.over_fenxi()->exec();
}

void TFrame_renwu::startDelete()
{
    if (guardRecords(this, m_data->vtv2_all, QString::fromUtf8(NoAnalyses)))
        m_deletePanel->open();
}

void TFrame_renwu::search()
{
    if (guardRecords(this, m_data->vtv2_all, QString::fromUtf8(NoAnalyses)))
        m_analyses.find_fenxi()->exec();
}

void TFrame_renwu::report()
{
    ListReports::run(m_data, ListReports::Kind::Analyses, this);
}
