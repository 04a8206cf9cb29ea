#include "products/TFrame_chanpin.h"

#include "core/Shell.h"
#include "data/TData_in.h"
#include "products/ProductWindows.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Guard.h"
#include "widgets/Msg.h"
#include "widgets/RecordGrid.h"
#include "widgets/ViewChrome.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const NoProducts = "请先创建产品信息";
} // namespace

TFrame_chanpin::TFrame_chanpin(TData_in *data, ProductWindows &productWindows, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_products(productWindows)
    , m_toolBar(ViewChrome::toolBar(this))
    , m_title(ViewChrome::titleBar(QStringLiteral("在售产品"), this))
    , m_grid(new RecordGrid(this))
    , m_deletePanel(new DeletePanel(this))
{
    setObjectName(QStringLiteral("Frame_chanpin1"));
    setAccessibleName(QStringLiteral("产品"));

    using ViewChrome::addButton;
    connect(addButton(m_toolBar, QStringLiteral("新 增"), QStringLiteral("添加新产品信息")),
            &QToolButton::clicked, this, &TFrame_chanpin::newProduct);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("修 改"), QStringLiteral("修改选中产品的信息")),
            &QToolButton::clicked, this, &TFrame_chanpin::editProduct);
    connect(addButton(m_toolBar, QStringLiteral("删 除"), QStringLiteral("删除所选产品")),
            &QToolButton::clicked, this, &TFrame_chanpin::startDelete);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("刷 新")), &QToolButton::clicked, this, &TFrame_chanpin::refresh);
    connect(addButton(m_toolBar, QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索")),
            &QToolButton::clicked, this, &TFrame_chanpin::search);
    connect(addButton(m_toolBar, QStringLiteral("报 表"), QStringLiteral("输出\\打印报表")),
            &QToolButton::clicked, this, &TFrame_chanpin::report);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("帮 助"), QStringLiteral("帮助手册及版本信息")),
            &QToolButton::clicked, this, [] { Shell::startHelp(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ViewChrome::pictureStrip(QStringLiteral(":/icons/product.svg"), this));
    layout->addWidget(m_toolBar);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);

    m_grid->setAccessibleName(QStringLiteral("产品"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    const auto centred = Qt::AlignCenter;
    GridColumnLook::apply(m_grid, data->vtv4_all, {
        {"oid", "编号", centred, false, {}, false, 50},
        {"o11", "状态", Qt::AlignLeft | Qt::AlignVCenter, true},
        {"o1", "名称", Qt::AlignLeft | Qt::AlignVCenter, false, {}, false, 160},
        {"o10", "库存量"},
        {"o2", "大类"},
        {"o3", "细类1"},
        {"o4", "细类2"},
        {"o5", "成本价"},
        {"o6", "销售底价"},
        {"o7", "销售标准价", Qt::AlignLeft | Qt::AlignVCenter, false, QColor(Qt::red)},
        {"o8", "创建日期"},
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFrame_chanpin::showDetails);

    m_deletePanel->setTexts(QStringLiteral("删除产品"), QStringLiteral("此操作会清除此产品全部信息。"));
    m_deletePanel->setRecordSet(data->vtv4_all);
    m_deletePanel->setCancelCaption(QStringLiteral("取消"));
    m_deletePanel->setWidgetsToDisable({m_toolBar, m_grid});
    connect(m_deletePanel, &DeletePanel::deleted, this,
            [this] { Msg::information(this, QStringLiteral("产品已被成功删除！")); });
}

QList<RecordGrid *> TFrame_chanpin::recordGrids() const
{
    return {m_grid};
}

void TFrame_chanpin::newProduct()
{
    m_products.new_chanpin()->exec();
}

void TFrame_chanpin::editProduct()
{
    if (guardRecords(this, m_data->vtv4_all, QString::fromUtf8(NoProducts)))
        m_products.edit_chanpin()->exec();
}

void TFrame_chanpin::startDelete()
{
    if (guardRecords(this, m_data->vtv4_all, QString::fromUtf8(NoProducts)))
        m_deletePanel->open();
}

void TFrame_chanpin::refresh()
{
    m_data->vtv4_all->rerun();
}

void TFrame_chanpin::search()
{
    if (guardRecords(this, m_data->vtv4_all, QString::fromUtf8(NoProducts)))
        m_products.find_chanpin()->exec();
}

void TFrame_chanpin::report()
{
    ListReports::run(m_data, ListReports::Kind::Products, this);
}

void TFrame_chanpin::showDetails()
{
    RecordSet *products = m_data->vtv4_all;
    if (products->isEmpty() || products->currentRow() < 0)
        return;
    m_products.over_chanpin()->setProduct(*products);
    m_products.over_chanpin()->exec();
}
