#include "app/MainMenu.h"

#include "app/Forms.h"
#include "app/Shell.h"
#include "app/Ta_main.h"

#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(Forms &forms, QMenuBar *bar)
    : QObject(bar)
    , m_forms(forms)
{
    QMenu *system = addMenu(bar, "系统");
    QMenu *exchange = system->addMenu(QStringLiteral("数据交换"));
    exchange->addAction(QStringLiteral("从Excel导入"));
    exchange->addAction(QStringLiteral("导出至Excel"));
    exchange->menuAction()->setEnabled(false);
    for (const char *disabled : {"连接掌上设备...", "数据同步", "备份数据", "恢复数据"})
        add(system, disabled)->setEnabled(false);
    system->addSeparator();
    connect(add(system, "退出系统"), &QAction::triggered, this, [this] { m_forms.a_main->close(); });

    for (const char *title : {"客户", "公司", "产品", "员工"}) {
        QMenu *menu = addMenu(bar, title);
        add(menu, (QStringLiteral("新建") + QString::fromUtf8(title)).toUtf8().constData());
        menu->addSeparator();
        add(menu, "刷新");
    }
    QMenu *search = addMenu(bar, "搜索");
    for (const char *caption : {"客户信息", "公司信息", "销售活动", "销售分析", "产品信息", "员工信息"})
        add(search, caption);
    QMenu *reports = addMenu(bar, "报表");
    for (const char *caption : {"客户清单表", "公司清单表", "销售活动表", "销售分析表", "产品清单表", "员工清单表"})
        add(reports, caption);
    QMenu *help = addMenu(bar, "帮助");
    add(help, "关于");
    connect(add(help, "在线帮助"), &QAction::triggered, this, [] { Shell::startHelp(); });
}

QMenu *MainMenu::addMenu(QMenuBar *bar, const char *title)
{
    QMenu *menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromUtf8(title));
    m_menus << menu;
    return menu;
}

QAction *MainMenu::add(QMenu *menu, const char *caption)
{
    // Captions are shown as they are: no accelerators, no shortcut keys.
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(caption));
    return action;
}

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
