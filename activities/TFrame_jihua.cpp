#include "activities/TFrame_jihua.h"

#include "activities/ActivityKindFilter.h"
#include "activities/ActivityWindows.h"
#include "activities/Tfind_jihua.h"
#include "activities/Tover_sell.h"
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

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString NoActivities = QStringLiteral("请先创建销售活动");
const QColor LightGrey(243, 243, 243);

} // namespace

TFrame_jihua::TFrame_jihua(TData_in *data, ActivityWindows &activityWindows, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_activities(activityWindows)
    , m_toolbar(new QToolBar(this))
    , m_kindFilter(new ActivityKindFilter(data->vtv1_all, this))
    , m_navigator(new RecordNavigator(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                                          | RecordNavigator::Last,
                                      this))
    , m_grid(new RecordGrid(this))
    , m_listArea(new QWidget(this))
    , m_deletePanel(nullptr)
{
    setObjectName(QStringLiteral("Frame_jihua1"));
    setAccessibleName(QStringLiteral("销售活动"));
    RecordSet *vtv1 = data->vtv1_all;

    // Toolbar
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    connect(addTool(QStringLiteral("结 束"), QStringLiteral("结束所选的销售活动"), QStringLiteral("finish")),
            &QToolButton::clicked, this, &TFrame_jihua::closeActivity);
    connect(addTool(QStringLiteral("删 除"), QStringLiteral("删除所选的销售活动"), QStringLiteral("delete")),
            &QToolButton::clicked, this, &TFrame_jihua::deleteActivity);
    m_toolbar->addSeparator();
    connect(addTool(QStringLiteral("刷 新"), QStringLiteral("刷新数据"), QStringLiteral("refresh")),
            &QToolButton::clicked, this, &TFrame_jihua::refresh);
    connect(addTool(QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索"), QStringLiteral("search")),
            &QToolButton::clicked, this, &TFrame_jihua::search);
    connect(addTool(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"), QStringLiteral("report")),
            &QToolButton::clicked, this, &TFrame_jihua::report);
    m_toolbar->addSeparator();
    connect(addTool(QStringLiteral("帮 助"), QStringLiteral("帮助手册及版本信息"), QStringLiteral("help")),
            &QToolButton::clicked, this, [] { Shell::startHelp(); });

    // Strip: title, kind filter, navigator, tip
    auto *title = new QLabel(QStringLiteral("销售活动"), m_listArea);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    m_navigator->setRecordSet(vtv1);
    m_navigator->setHint(RecordNavigator::First, QStringLiteral("第一条"));
    m_navigator->setHint(RecordNavigator::Prior, QStringLiteral("上一条"));
    m_navigator->setHint(RecordNavigator::Next, QStringLiteral("下一条"));
    m_navigator->setHint(RecordNavigator::Last, QStringLiteral("最后"));
    auto *tipPicture = new QLabel(m_listArea);
    tipPicture->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/activities/plan.svg"), QSize(20, 20)));
    auto *tip = new QLabel(QStringLiteral("制订客户维护计划"), m_listArea);
    auto *strip = new QHBoxLayout;
    strip->addWidget(title);
    strip->addSpacing(12);
    strip->addWidget(m_kindFilter);
    strip->addWidget(m_navigator);
    strip->addStretch();
    strip->addWidget(tipPicture);
    strip->addWidget(tip);

    // The list
    m_grid->setObjectName(QStringLiteral("activityGrid"));
    m_grid->setAccessibleName(QStringLiteral("销售活动"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumnLook::apply(m_grid, vtv1, {
        {.column = "eid", .title = "编号", .alignment = left},
        {.column = "e15", .title = "状态", .alignment = left, .background = LightGrey},
        {.column = "e5", .title = "活动类型", .alignment = Qt::AlignCenter, .color = QColor(0, 128, 0)},
        {.column = "e3", .title = "日期时间", .alignment = left, .background = LightGrey, .width = 130},
        {.column = "e11", .alignment = left, .bold = true},
        {.column = "e13", .title = " 客户", .alignment = left, .bold = true},
        {.column = "e12", .alignment = left, .color = Qt::gray},
        {.column = "e7", .title = "目标", .alignment = left, .background = LightGrey, .width = 220},
        {.column = "e8", .title = "持续时间", .alignment = Qt::AlignCenter},
        {.column = "e6", .title = "优先级", .alignment = Qt::AlignCenter, .background = LightGrey},
    });
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFrame_jihua::closeActivity);

    auto *listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(strip);
    listLayout->addWidget(m_grid, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_listArea, 1);

    // The delete panel lies over the list area.
    m_deletePanel = new DeletePanel(this);
    m_deletePanel->setTexts(QStringLiteral("删除销售活动"), QString());
    m_deletePanel->setRecordSet(vtv1);
    m_deletePanel->setWidgetsToDisable({m_toolbar, m_listArea});
    connect(m_deletePanel, &DeletePanel::deleted, this,
            [this] { Msg::information(this, QStringLiteral("销售活动已被成功删除！")); });
}

QToolButton *TFrame_jihua::addTool(const QString &caption, const QString &hint, const QString &icon)
{
    auto *b = new QToolButton(m_toolbar);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAccessibleName(caption);
    b->setIcon(Pictures::icon(QStringLiteral(":/icons/activities/%1.svg").arg(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->addWidget(b);
    return b;
}

QToolButton *TFrame_jihua::toolButton(const QString &caption) const
{
    for (QToolButton *b : m_toolbar->findChildren<QToolButton *>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

QList<RecordGrid *> TFrame_jihua::recordGrids() const
{
    return {m_grid};
}

void TFrame_jihua::closeActivity()
{
    RecordSet *vtv1 = m_data->vtv1_all;
    if (!Tover_sell::canClose(*vtv1))
        return;
    m_activities.over_sell()->setActivity(*vtv1);
    m_activities.over_sell()->exec();
}

void TFrame_jihua::deleteActivity()
{
    if (!guardRecords(this, m_data->vtv1_all, NoActivities))
        return;
    m_deletePanel->open();
}

void TFrame_jihua::refresh()
{
    // The filter keeps its text: the list shows every activity again.
    m_data->vtv1_all->rerun();
}

void TFrame_jihua::search()
{
    if (!guardRecords(this, m_data->vtv1_all, NoActivities))
        return;
    m_activities.find_jihua()->exec();
}

void TFrame_jihua::report()
{
    ListReports::run(m_data, ListReports::Kind::Activities, this);
}
