#include "employees/TFrame_worker.h"

#include "core/Shell.h"
#include "data/TData_in.h"
#include "employees/EmployeeWindows.h"
#include "employees/Tedit_worker.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "employees/Tover_user.h"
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
const char *const NoEmployees = "请先创建员工档案";
} // namespace

TFrame_worker::TFrame_worker(TData_in *data, EmployeeWindows &employeeWindows, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_employees(employeeWindows)
    , m_strip(ViewChrome::pictureStrip(QStringLiteral(":/icons/employee.svg"), this))
    , m_toolBar(ViewChrome::toolBar(this))
    , m_title(ViewChrome::titleBar(QStringLiteral("员工管理"), this))
    , m_grid(new RecordGrid(this))
    , m_deletePanel(new DeletePanel(this))
{
    setObjectName(QStringLiteral("Frame_worker1"));
    setAccessibleName(QStringLiteral("员工"));

    using ViewChrome::addButton;
    connect(addButton(m_toolBar, QStringLiteral("新员工"), QStringLiteral("创建新员工档案")),
            &QToolButton::clicked, this, [this] { m_employees.new_user()->exec(); });
    connect(addButton(m_toolBar, QStringLiteral("编 辑"), QStringLiteral("编辑所选员工档案")),
            &QToolButton::clicked, this, &TFrame_worker::editEmployee);
    connect(addButton(m_toolBar, QStringLiteral("删 除"), QStringLiteral("删除所选员工档案")),
            &QToolButton::clicked, this, &TFrame_worker::startDelete);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("刷 新"), QStringLiteral("刷新数据")), &QToolButton::clicked,
            this, [this] { m_data->utm1_all->rerun(); });
    connect(addButton(m_toolBar, QStringLiteral("搜 索"), QStringLiteral("自定义条件搜索")),
            &QToolButton::clicked, this, &TFrame_worker::search);
    connect(addButton(m_toolBar, QStringLiteral("报 表"), QStringLiteral("输出\\打印报表")),
            &QToolButton::clicked, this, &TFrame_worker::report);
    m_toolBar->addSeparator();
    connect(addButton(m_toolBar, QStringLiteral("帮 助"), QStringLiteral("帮助手册及版本信息")),
            &QToolButton::clicked, this, [] { Shell::startHelp(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);

    m_grid->setAccessibleName(QStringLiteral("员工"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    GridColumnLook::apply(m_grid, data->utm1_all, {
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
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TFrame_worker::showDetails);

    m_deletePanel->setTexts(QStringLiteral("删除员工"), QStringLiteral("此操作会清除此员工全部信息。"));
    m_deletePanel->setRecordSet(data->utm1_all);
    m_deletePanel->setCancelCaption(QStringLiteral("取消"));
    m_deletePanel->setWidgetsToDisable({m_strip, m_title, m_toolBar, m_grid});
    connect(m_deletePanel, &DeletePanel::deleted, this,
            [this] { Msg::information(this, QStringLiteral("员工已被成功删除！")); });
}

QList<RecordGrid *> TFrame_worker::recordGrids() const
{
    return {m_grid};
}

void TFrame_worker::editEmployee()
{
    if (guardRecords(this, m_data->utm1_all, QString::fromUtf8(NoEmployees)))
        m_employees.edit_worker()->exec();
}

void TFrame_worker::startDelete()
{
    if (guardRecords(this, m_data->utm1_all, QString::fromUtf8(NoEmployees)))
        m_deletePanel->open();
}

void TFrame_worker::search()
{
    if (guardRecords(this, m_data->utm1_all, QString::fromUtf8(NoEmployees)))
        m_employees.find_worker()->exec();
}

void TFrame_worker::report()
{
    ListReports::run(m_data, ListReports::Kind::Employees, this);
}

void TFrame_worker::showDetails()
{
    RecordSet *employees = m_data->utm1_all;
    if (employees->isEmpty() || employees->currentRow() < 0)
        return;
    m_employees.over_user()->setEmployee(*employees);
    m_employees.over_user()->exec();
}
