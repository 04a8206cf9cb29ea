/*
 * Shows the employee record set as a grid and connects its toolbar to the employee dialogs, the
 * report and the delete panel. The grid, the dialogs and the refresh command share one record set,
 * whose current row decides which employee is shown in detail. Dialogs are requested inside the
 * click handlers, so building this view creates none of them.
 */
#include "employees/TFrame_worker.h"

#include "data/TData_in.h"
#include "employees/EmployeeWindows.h"
#include "employees/Tedit_worker.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "employees/Tover_user.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/ViewChrome.h"

#include <QLabel>
#include <QToolBar>

// The base class is constructed before `m_data` is set, hence the record set is taken from the
// `data` parameter.
TFrame_worker::TFrame_worker(TData_in *data, EmployeeWindows &employeeWindows, QWidget *parent)
    : ListView(QStringLiteral("员工"), data->utm1_all, QStringLiteral("请先创建员工档案"), parent)
    , m_data(data)
    , m_employees(employeeWindows)
{
    setObjectName(QStringLiteral("Frame_worker1"));
    QLabel *strip = ViewChrome::pictureStrip(QStringLiteral(":/icons/employee.svg"), this);
    QLabel *title = ViewChrome::titleBar(QStringLiteral("员工管理"), this);
    layOut({strip, toolBar(), title});

    addButton(QStringLiteral("新员工"), QStringLiteral("创建新员工档案"), [this] { m_employees.new_user()->exec(); });
    addButton(QStringLiteral("编 辑"), QStringLiteral("编辑所选员工档案"),
              guarded([this] { m_employees.edit_worker()->exec(); }));
    // The panel is looked up on click, which lets setUpDelete() come later in this constructor.
    addButton(QStringLiteral("删 除"), QStringLiteral("删除所选员工档案"), guarded([this] { deletePanel()->open(); }));
    toolBar()->addSeparator();
    addButton(QStringLiteral("刷 新"), QStringLiteral("刷新数据"), [this] { m_data->utm1_all->rerun(); });
    addButton(QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索"),
              guarded([this] { m_employees.find_worker()->exec(); }));
    addButton(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"),
              [this] { ListReports::run(m_data, ListReports::Kind::Employees, this); });
    toolBar()->addSeparator();
    addHelpButton();

    // Column settings are positional, so giving a width (50 or 160) means spelling out the ones
    // before it; the short entries keep the defaults.
    showColumns({
        {"uid", "编号", Qt::AlignCenter, false, {}, false, 50},
        {"u19", "状态"},
        {"u1", "中文名"},
        {"u2", "英文名"},
        {"u20", "性别", Qt::AlignLeft | Qt::AlignVCenter, false, {}, false, 50},
        {"u4", "职务"},
        {"u5", "部门"},
        {"u15", "电话"},
        {"u16", "手机"},
        {"u22", "E-mail", Qt::AlignLeft | Qt::AlignVCenter, false, {}, false, 160},
        {"u8", "身份证号", Qt::AlignLeft | Qt::AlignVCenter, false, {}, false, 160},
    });
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrame_worker::showDetails);

    setUpDelete(QStringLiteral("删除员工"), QStringLiteral("此操作会清除此员工全部信息。"),
                {strip, title, toolBar(), grid()}, QStringLiteral("员工已被成功删除！"));
    deletePanel()->setCancelCaption(QStringLiteral("取消"));
}

// Works from the record set's current row, not the clicked index, which the signal passes but this
// slot doesn't take. With no records or no current row it does nothing. The employee is handed
// over before exec(), because exec() blocks until the dialog closes.
void TFrame_worker::showDetails()
{
    RecordSet *employees = m_data->utm1_all;
    if (employees->isEmpty() || employees->currentRow() < 0)
        return;
    m_employees.over_user()->setEmployee(*employees);
    m_employees.over_user()->exec();
}
