/*
 * Builds the activity list view and its toolbar, with vtv1_all as the one record set behind the
 * list, the filter, the search and closing. The kind filter, the search window and the refresh
 * button re-query that set, and the list follows because ListView was given the same set. Closing
 * an activity goes through the Tover_sell dialog, which does its own update and reload. The
 * constructor calls setUpDelete() last, after the widgets handed to it exist.
 */
#include "activities/TFrame_jihua.h"

#include "activities/ActivityKindFilter.h"
#include "activities/ActivityWindows.h"
#include "activities/Tfind_jihua.h"
#include "activities/Tover_sell.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ViewChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QColor LightGrey(243, 243, 243);

} // namespace

// The base class and the kind filter both get vtv1_all; with two different sets the filter would
// have no effect on the list. activityWindows is kept by reference and must outlive the view.
TFrame_jihua::TFrame_jihua(TData_in *data, ActivityWindows &activityWindows, QWidget *parent)
    : ListView(QStringLiteral("销售活动"), data->vtv1_all, QStringLiteral("请先创建销售活动"), parent)
    , m_data(data)
    , m_activities(activityWindows)
    , m_kindFilter(new ActivityKindFilter(data->vtv1_all, this))
{
    setObjectName(QStringLiteral("Frame_jihua1"));

    // Strip: title, kind filter, navigator, tip
    auto *listArea = new QWidget(this);
    RecordNavigator *navigator = makeNavigator(listArea);
    auto *title = new QLabel(QStringLiteral("销售活动"), listArea);
    ViewChrome::setHeadingFont(title, 1.3);
    auto *tipPicture = new QLabel(listArea);
    tipPicture->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/activities/plan.svg"), QSize(20, 20)));
    auto *tip = new QLabel(QStringLiteral("制订客户维护计划"), listArea);
    auto *strip = new QHBoxLayout;
    strip->addWidget(title);
    strip->addSpacing(12);
    strip->addWidget(m_kindFilter);
    strip->addWidget(navigator);
    strip->addStretch();
    strip->addWidget(tipPicture);
    strip->addWidget(tip);

    // The list
    grid()->setObjectName(QStringLiteral("activityGrid"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    showColumns({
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
    // The slot drops the clicked index and works on the record set's current row, so a
    // double-click and the 结束 button share one path.
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrame_jihua::closeActivity);

    auto *listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(strip);
    listLayout->addWidget(grid(), 1);

    // Toolbar
    auto icon = [](const char *name) { return QStringLiteral(":/icons/activities/%1.svg").arg(QLatin1String(name)); };
    // Not wrapped in guarded(): closeActivity() tests for an empty list itself through canClose().
    addButton(QStringLiteral("结 束"), QStringLiteral("结束所选的销售活动"), [this] { closeActivity(); }, icon("finish"));
    addButton(QStringLiteral("删 除"), QStringLiteral("删除所选的销售活动"), guarded([this] { deletePanel()->open(); }),
              icon("delete"));
    toolBar()->addSeparator();
    // The filter keeps its text: the list shows every activity again.
    addButton(QStringLiteral("刷 新"), QStringLiteral("刷新数据"), [this] { m_data->vtv1_all->rerun(); }, icon("refresh"));
    // Nothing is read back from the dialog: it narrows vtv1_all itself.
    addButton(QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索"),
              guarded([this] { m_activities.find_jihua()->exec(); }), icon("search"));
    addButton(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"),
              [this] { ListReports::run(m_data, ListReports::Kind::Activities, this); }, icon("report"));
    toolBar()->addSeparator();
    addHelpButton(QStringLiteral("帮 助"), icon("help"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar());
    layout->addWidget(listArea, 1);

    // The delete panel lies over the list area.
    setUpDelete(QStringLiteral("删除销售活动"), QString(), {toolBar(), listArea},
                QStringLiteral("销售活动已被成功删除！"));
}

void TFrame_jihua::closeActivity()
{
    RecordSet *vtv1 = m_data->vtv1_all;
    // An empty list, no current row or an activity already closed ends here without a message.
    if (!Tover_sell::canClose(*vtv1))
        return;
    // The dialog is kept between uses and shows what it was last given, so it must be loaded
    // before exec().
    m_activities.over_sell()->setActivity(*vtv1);
    m_activities.over_sell()->exec();
}
