/*
 * Shows the product list with its toolbar and links each action to the shared record set vtv4_all.
 * The buttons open the new, edit and search dialogs or the delete panel, rerun the record set, or
 * start the list report; a double click copies the current row into the details window. The
 * dialogs are asked for inside the handlers, so building the view creates none of them. Edit,
 * search and delete go through guarded; new, refresh and report do not.
 */
#include "products/TFrame_chanpin.h"

#include "data/TData_in.h"
#include "products/ProductWindows.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/ViewChrome.h"

#include <QLabel>
#include <QToolBar>

TFrame_chanpin::TFrame_chanpin(TData_in *data, ProductWindows &productWindows, QWidget *parent)
    : ListView(QStringLiteral("产品"), data->vtv4_all, QStringLiteral("请先创建产品信息"), parent)
    , m_data(data)
    , m_products(productWindows)
{
    setObjectName(QStringLiteral("Frame_chanpin1"));
    layOut({ViewChrome::pictureStrip(QStringLiteral(":/icons/product.svg"), this), toolBar(),
            ViewChrome::titleBar(QStringLiteral("在售产品"), this)});

    addButton(QStringLiteral("新 增"), QStringLiteral("添加新产品信息"), [this] { m_products.new_chanpin()->exec(); });
    toolBar()->addSeparator();
    addButton(QStringLiteral("修 改"), QStringLiteral("修改选中产品的信息"),
              guarded([this] { m_products.edit_chanpin()->exec(); }));
    addButton(QStringLiteral("删 除"), QStringLiteral("删除所选产品"), guarded([this] { deletePanel()->open(); }));
    toolBar()->addSeparator();
    addButton(QStringLiteral("刷 新"), {}, [this] { m_data->vtv4_all->rerun(); });
    addButton(QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索"),
              guarded([this] { m_products.find_chanpin()->exec(); }));
    // Needs no guarded wrapper: ListReports::run checks the records itself before it reads a
    // template.
    addButton(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"),
              [this] { ListReports::run(m_data, ListReports::Kind::Products, this); });
    toolBar()->addSeparator();
    addHelpButton();

    const auto centred = Qt::AlignCenter;
    showColumns({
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
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrame_chanpin::showDetails);

    setUpDelete(QStringLiteral("删除产品"), QStringLiteral("此操作会清除此产品全部信息。"), {toolBar(), grid()},
                QStringLiteral("产品已被成功删除！"));
    deletePanel()->setCancelCaption(QStringLiteral("取消"));
}

void TFrame_chanpin::showDetails()
{
    // A double click does not pass through guarded, so an empty list or one without a current row
    // has to be turned away here.
    RecordSet *products = m_data->vtv4_all;
    if (products->isEmpty() || products->currentRow() < 0)
        return;
    // The texts go in before exec, which blocks until the window closes; otherwise the product
    // viewed last would be shown.
    m_products.over_chanpin()->setProduct(*products);
    m_products.over_chanpin()->exec();
}
