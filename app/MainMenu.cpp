/*
 * Fills the main window's menu bar and carries out its commands. The constructor builds the menus
 * from left to right, and each entry is tied to a lambda that reaches the data, the windows and
 * the settings through m_forms only when it is triggered. Commands that work on a list typically
 * check that it has records, rerun its record set, switch the main window to the matching view and
 * then open a dialog. Menus made by addMenu() are also remembered in m_menus, where command()
 * finds an entry by its title and caption.
 */
#include "app/MainMenu.h"

#include "activities/Tfind_jihua.h"
#include "analyses/Tfind_fenxi.h"
#include "app/Forms.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "companies/TFrame_fenzu.h"
#include "companies/Tfind_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "core/Places.h"
#include "core/Shell.h"
#include "customers/TFrame_liebiao.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/Tfind_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "databackup/AutoBackup.h"
#include "databackup/BackupCommand.h"
#include "databackup/PhoneDialog.h"
#include "databackup/RestoreCommand.h"
#include "dataexchange/DataExport.h"
#include "dataexchange/ImportDialog.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/Guard.h"
#include "widgets/ListView.h"
#include "widgets/RecordGrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {
// UTF-8 text, decoded with fromUtf8() where it is used.
const char *const NoCustomers = "请先创建客户后才能使用此功能";
} // namespace

// The menu bar is the parent, so this object and the connections that use it as context end with
// the bar. `forms` is kept by reference and must live at least as long.
MainMenu::MainMenu(Forms &forms, QMenuBar *bar)
    : QObject(bar)
    , m_forms(forms)
{
    QMenu *system = addMenu(bar, "系统");
    addExchangeMenu(system);
    connect(add(system, "连接掌上设备..."), &QAction::triggered, this, [this] {
        if (!guardCustomers())
            return;
        // The customers chosen in the customer list, when several are; all
        // of them chosen is the whole list.
        RecordSet *customers = m_forms.Data_in->atc1_all;
        // Grid rows are turned into record keys through atc1_all, so the customer grid has to show
        // exactly that record set. With 3 of 10 rows chosen the dialog gets 3 keys; with all 10
        // chosen it gets an empty list, which stands for everybody.
        const RecordGrid *grid = m_forms.a_main->Frame_liebiao1()->grid();
        QList<qint64> chosen;
        if (!grid->allChosen()) {
            for (int row : grid->chosenRows())
                chosen << customers->keyAt(row);
        }
        PhoneDialog dialog(m_forms.Data_in, chosen, m_forms.a_main);
        dialog.exec();
    });
    add(system, "数据同步")->setEnabled(false);
    connect(add(system, "备份数据"), &QAction::triggered, this,
            [this] {
                // The folder and the compression setting are read at each run, not when the menu
                // is built.
                BackupCommand::run(m_forms.a_main, m_forms.Data_in, Places::current().data,
                                   m_forms.settings->backupCompressed());
            });
    connect(add(system, "恢复数据"), &QAction::triggered, this, [this] { restoreData(); });
    system->addSeparator();
    // The main window asks the exit question when it is asked to close.
    connect(add(system, "退出系统"), &QAction::triggered, this, [this] { m_forms.a_main->close(); });

    // The order of these calls is the order of the menus in the bar.
    addRecordMenus(bar);
    addSearchMenu(bar);
    addReportMenu(bar);

    QMenu *help = addMenu(bar, "帮助");
    connect(add(help, "关于"), &QAction::triggered, this, [this] { m_forms.a_about->exec(); });
    connect(add(help, "在线帮助"), &QAction::triggered, this, [] { Shell::startHelp(); });
}

// This submenu is made directly on its parent menu and not through addMenu(), so it is not entered
// in m_menus. command() can find the submenu's own entry under the system menu, but not the
// entries inside it.
void MainMenu::addExchangeMenu(QMenu *system)
{
    QMenu *exchange = system->addMenu(QStringLiteral("数据交换"));
    exchange->setObjectName(QStringLiteral("数据交换"));
    exchange->menuAction()->setObjectName(QStringLiteral("数据交换"));
    connect(add(exchange, "从Excel导入"), &QAction::triggered, this, [this] { importIntoList(); });
    connect(add(exchange, "导出至Excel"), &QAction::triggered, this, [this] { exportShownView(); });
    // Every grid offers the export of its own list.
    RecordGrid::setContextCommands([this](RecordGrid *grid, QMenu *menu) {
        // Grids that cannot be exported get no entry. The action below reads the name of the
        // table's field list without a null check, so this test must let through only grids whose
        // table has such a list.
        if (!DataExport::canExport(grid))
            return;
        QAction *action = menu->addAction(QStringLiteral("导出至Excel..."));
        action->setObjectName(QStringLiteral("导出至Excel"));
        // The grid may be destroyed between building the menu and running the action. The QPointer
        // turns null in that case and the action does nothing.
        QPointer<RecordGrid> target = grid;
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                DataExport::exportGrids(target->window(), m_forms.Data_in->Con_data(), {target.data()},
                                        ListFields::forTable(target->recordSet()->table())->name);
        });
    });
}

// Collects the grids and a name for the export from the view on screen. A view that is neither the
// customer workspace nor a ListView passes on an empty grid list and an empty name.
void MainMenu::exportShownView()
{
    using View = Ta_main::View;
    Ta_main *main = m_forms.a_main;
    const View view = main->visibleView();
    QList<RecordGrid *> grids;
    QString name;
    if (view == View::CustomerWorkspace) {
        // The customer's activities, analyses and memos, a sheet each.
        TFrame_lianxiren *workspace = main->Frame_lianxiren1();
        grids = {workspace->activityGrid(), workspace->analysisGrid(), workspace->memoGrid()};
        // The name comes from the current row of the customer list, with a general word in its
        // place when that field is empty.
        name = m_forms.Data_in->atc1_all->text(QStringLiteral("a1"));
        if (name.isEmpty())
            name = QStringLiteral("客户");
    } else if (auto *list = qobject_cast<ListView *>(main->viewWidget(view))) {
        // The name is filled only if the grid has a record set and its table has a field list;
        // otherwise it stays empty.
        grids = {list->grid()};
        if (list->grid() && list->grid()->recordSet())
            if (const ListFields::List *fields = ListFields::forTable(list->grid()->recordSet()->table()))
                name = fields->name;
    }
    DataExport::exportGrids(main, m_forms.Data_in->Con_data(), grids, name);
}

void MainMenu::importIntoList()
{
    using View = Ta_main::View;
    Ta_main *main = m_forms.a_main;
    TData_in *d = m_forms.Data_in;
    // Pairs each list that can be imported into with the view that shows it. The table is used
    // twice: to preselect a list in the dialog and to find the view to show afterwards.
    const struct {
        View view;
        RecordSet *records;
    } lists[] = {
        {View::CustomerList, d->atc1_all}, {View::Company, d->atc2_all}, {View::Product, d->vtv4_all},
        {View::Employee, d->utm1_all},
    };
    ImportDialog dialog(d, main);
    const View shown = main->visibleView();
    // If the visible view is not one of the four, for example the activities, no list is
    // preselected and the dialog keeps its own starting choice.
    for (const auto &l : lists) {
        if (l.view == shown)
            dialog.chooseList(l.records->table());
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list shows the imported rows, newest first.
    for (const auto &l : lists) {
        // The comparison uses the table chosen in the dialog, which may differ from the
        // preselected one. An import into products started from the customer view therefore ends
        // in the product view.
        if (l.records->table() == dialog.chosenTable()) {
            l.records->rerun();
            if (l.view == View::Company)
                main->Frame_fenzu1()->showDescriptionTab();
            main->showView(l.view);
        }
    }
}

// Gathers what the restore needs into a context and hands it over with two callbacks, so the
// restore itself needs no knowledge of the windows or the record sets.
void MainMenu::restoreData()
{
    RestoreCommand::Context context;
    context.data = m_forms.Data_in;
    context.dataFolder = Places::current().data;
    // Derived from dataFolder, so that field has to be filled first.
    context.automaticFolder = m_forms.settings->backupFolder(context.dataFolder);
    context.passwords = {m_forms.settings->mainPassword(), m_forms.settings->lookupPassword()};
    context.compress = m_forms.settings->backupCompressed();
    // Gives the reason why a restore cannot start now, or an empty string when nothing is in the
    // way. The first obstacle found is the one reported: visible dialogs by their title, then
    // visible delete panels. Windows are kept after they are closed, so visibility has to be
    // tested, not existence.
    context.busyWith = [this]() -> QString {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && qobject_cast<QDialog *>(w))
                return QStringLiteral("窗口“%1”还开着").arg(w->windowTitle());
        }
        // Delete panels are looked up as descendants of the main window, because the loop over
        // top-level widgets would not find a panel embedded in it.
        for (const DeletePanel *panel : m_forms.a_main->findChildren<DeletePanel *>()) {
            if (panel->isVisible())
                return QStringLiteral("删除面板还开着");
        }
        return {};
    };
    // Brings the program back to its data by rerunning the shared record sets and ending on the
    // customer list. A record set added to the data module has to be added here too, or it keeps
    // showing its old rows.
    context.reshow = [this] {
        TData_in *d = m_forms.Data_in;
        QList<RecordSet *> lists{d->ptp1_all, d->atc1_all, d->atc2_all, d->vtv1_all, d->vtv2_all,
                                 d->vtv3_all, d->vtv4_all, d->utm1_all, d->find_gongsi};
        // Lookup lists are numbered from 1, so the upper bound is included.
        for (int n = 1; n <= Schema::LookupListCount; ++n)
            lists << d->vx(n);
        for (RecordSet *records : lists) {
            // Record sets that are null or not open are passed over, so rerunning does not open a
            // list that was closed.
            if (records && records->isOpen())
                records->rerun();
        }
        m_forms.a_main->showView(Ta_main::View::CustomerList);
    };
    RestoreCommand::run(m_forms.a_main, context);
}

// Returns true when the command may go on. Callers must return at once on false, before they
// change the view or rerun anything.
bool MainMenu::guardCustomers()
{
    return guardRecords(m_forms.a_main, m_forms.Data_in->atc1_all, QString::fromUtf8(NoCustomers));
}

// Adds four menus of the same shape: a command that creates a record and one that refreshes the
// list. The refresh commands are all guarded by the customer list, whichever list they rerun.
void MainMenu::addRecordMenus(QMenuBar *bar)
{
    using View = Ta_main::View;
    // Windows are looked up when a command runs: some are made after the menu.
    QMenu *customers = addMenu(bar, "客户");
    connect(add(customers, "新建客户"), &QAction::triggered, this, [this] {
        // The view is switched first because exec() does not return until the dialog is closed;
        // the list is thus already visible behind it.
        m_forms.a_main->showView(View::CustomerList);
        m_forms.new_lianxiren()->exec();
    });
    customers->addSeparator();
    connect(add(customers, "刷新"), &QAction::triggered, this, [this] {
        if (!guardCustomers())
            return;
        m_forms.a_main->showView(View::CustomerList);
        m_forms.Data_in->atc1_all->rerun();
    });

    QMenu *companies = addMenu(bar, "公司");
    connect(add(companies, "新建公司"), &QAction::triggered, this, [this] {
        m_forms.a_main->showView(View::Company);
        m_forms.new_gongsi()->exec();
    });
    companies->addSeparator();
    connect(add(companies, "刷新"), &QAction::triggered, this, [this] {
        if (!guardCustomers())
            return;
        m_forms.Data_in->atc2_all->rerun();
        // The company frame has more than one tab, so showing the view alone could leave another
        // tab in front.
        m_forms.a_main->Frame_fenzu1()->showDescriptionTab();
        m_forms.a_main->showView(View::Company);
    });

    QMenu *products = addMenu(bar, "产品");
    connect(add(products, "新建产品"), &QAction::triggered, this, [this] {
        m_forms.a_main->showView(View::Product);
        m_forms.new_chanpin()->exec();
    });
    products->addSeparator();
    connect(add(products, "刷新"), &QAction::triggered, this, [this] {
        if (!guardCustomers())
            return;
        m_forms.Data_in->vtv4_all->rerun();
        m_forms.a_main->showView(View::Product);
    });

    QMenu *employees = addMenu(bar, "员工");
    connect(add(employees, "新建员工"), &QAction::triggered, this, [this] {
        m_forms.a_main->showView(View::Employee);
        m_forms.new_user()->exec();
    });
    employees->addSeparator();
    connect(add(employees, "刷新"), &QAction::triggered, this, [this] {
        if (!guardCustomers())
            return;
        m_forms.Data_in->utm1_all->rerun();
        m_forms.a_main->showView(View::Employee);
    });
}

void MainMenu::addSearchMenu(QMenuBar *bar)
{
    using View = Ta_main::View;
    using Kind = ListReports::Kind;
    QMenu *search = addMenu(bar, "搜索");
    // Guard on the table's own records, re-run them, show the view, open the search.
    auto command = [this, search](const char *caption, Kind kind, View view, auto openSearch) {
        // The action outlives this function and the local `command`, so kind, view and openSearch
        // are captured by value. The caption is needed only while the entry is made.
        connect(add(search, caption), &QAction::triggered, this, [this, kind, view, openSearch] {
            RecordSet *records = ListReports::records(m_forms.Data_in, kind);
            if (!guardRecords(m_forms.a_main, records, ListReports::emptyMessage(kind)))
                return;
            // The rerun comes before the dialog opens, so the search starts from the full, current
            // list.
            records->rerun();
            if (view == View::Company)
                m_forms.a_main->Frame_fenzu1()->showDescriptionTab();
            m_forms.a_main->showView(view);
            openSearch();
        });
    };
    // Each lambda asks for its search window only when it runs, so building the menu creates none
    // of them.
    command("客户信息", Kind::Customers, View::CustomerList, [this] { m_forms.find_lianxiren()->exec(); });
    command("公司信息", Kind::Companies, View::Company, [this] { m_forms.find_gongsi()->exec(); });
    command("销售活动", Kind::Activities, View::Activity, [this] { m_forms.find_jihua()->exec(); });
    command("销售分析", Kind::Analyses, View::Analysis, [this] { m_forms.find_fenxi()->exec(); });
    command("产品信息", Kind::Products, View::Product, [this] { m_forms.find_chanpin()->exec(); });
    command("员工信息", Kind::Employees, View::Employee, [this] { m_forms.find_worker()->exec(); });
}

void MainMenu::addReportMenu(QMenuBar *bar)
{
    using Kind = ListReports::Kind;
    QMenu *reports = addMenu(bar, "报表");
    // The report of the view of that table, over its records as they are now.
    const struct {
        const char *caption;
        Kind kind;
    } commands[] = {
        {"客户清单表", Kind::Customers}, {"公司清单表", Kind::Companies}, {"销售活动表", Kind::Activities},
        {"销售分析表", Kind::Analyses},  {"产品清单表", Kind::Products},  {"员工清单表", Kind::Employees},
    };
    for (const auto &c : commands) {
        // Copied out of the local array so that the lambda holds its own value; the array is gone
        // by the time the entry is triggered.
        const Kind kind = c.kind;
        connect(add(reports, c.caption), &QAction::triggered, this,
                [this, kind] { ListReports::run(m_forms.Data_in, kind, m_forms.a_main); });
    }
}

// The title doubles as the object name. Entering the menu in m_menus is what lets command() see
// it.
QMenu *MainMenu::addMenu(QMenuBar *bar, const char *title)
{
    QMenu *menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(title));
    m_menus << menu;
    return menu;
}

// Returns the new entry so that the caller can connect or disable it. The caption is also its
// object name and the text command() compares, so changing it changes the lookup as well.
QAction *MainMenu::add(QMenu *menu, const char *caption)
{
    // Captions are shown as they are: no accelerators, no shortcut keys.
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(caption));
    return action;
}

// Finds an entry by exact menu title and caption, or returns null. Both are needed because
// captions repeat: "刷新" stands in four menus, and only with the title "公司" does it mean the
// company refresh.
QAction *MainMenu::command(const QString &menuTitle, const QString &caption) const
{
    for (QMenu *menu : m_menus) {
        if (menu->title() != menuTitle)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == caption)
                return action;
        }
    }
    return nullptr;
}
