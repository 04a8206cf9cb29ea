#pragma once

#include <QObject>
#include <QList>

struct Forms;
class QAction;
class QMenu;
class QMenuBar;
class RecordSet;

// The menu bar's eight top-level menus and their commands.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(Forms &forms, QMenuBar *bar);

    QList<QMenu *> menus() const { return m_menus; }
    // The command with this caption (as shown), or nullptr.
    QAction *command(const QString &menu, const QString &caption) const;

private:
    QMenu *addMenu(QMenuBar *bar, const char *title);
    QAction *add(QMenu *menu, const char *caption);
    void addRecordMenus(QMenuBar *bar);
    void addSearchMenu(QMenuBar *bar);
    void addReportMenu(QMenuBar *bar);
    // 系统 > 数据交换, and the export command of every grid's context menu.
    void addExchangeMenu(QMenu *system);
    void exportShownView();
    void importIntoList();
    // 系统 > 恢复数据, refused while something that writes is open.
    void restoreData();
    // The four 刷新 commands: guard on the customers, then re-run and show.
    bool guardCustomers();

    Forms &m_forms;
    QList<QMenu *> m_menus;
};
