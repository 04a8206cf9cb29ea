#pragma once

#include "customers/Navigation.h"

#include <QMainWindow>

struct Forms;
class MainMenu;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class RecordSet;
class TFrame_chanpin;
class TFrame_fenzu;
class TFrame_jihua;
class TFrame_lianxiren;
class TFrame_liebiao;
class TFrame_renwu;
class TFrame_worker;

// The main window: menu bar, collapsible navigation bar, the seven views of
// which exactly one is visible, and the status bar.
class Ta_main : public QMainWindow, public Navigation {
    Q_OBJECT
public:
    using View = Navigation::View;

    explicit Ta_main(Forms &forms, QWidget *parent = nullptr);

    // Makes one view visible and hides the six others.
    void showView(View view) override;
    View visibleView() const;
    QWidget *viewWidget(View view);

    // Disables (or enables again) the navigation bar and the eight top-level
    // menus, while a view shows its delete confirmation panel.
    void setNavigationEnabled(bool enabled);

    MainMenu *mainMenu() const { return m_menu; }
    bool navigationCollapsed() const;

    // The customer list is made with the window; every other view the first
    // time it is asked for.
    TFrame_liebiao *Frame_liebiao1();
    TFrame_lianxiren *Frame_lianxiren1() override;
    TFrame_fenzu *Frame_fenzu1();
    TFrame_jihua *Frame_jihua1();
    TFrame_renwu *Frame_renwu1();
    TFrame_chanpin *Frame_chanpin1();
    TFrame_worker *Frame_worker1();
    bool isMade(View view) const override { return m_made[int(view)] != nullptr; }

    QToolButton *BitBtn1;  // 客 户
    QToolButton *BitBtn3;  // 公 司
    QToolButton *BitBtn4;  // 活 动
    QToolButton *BitBtn8;  // 分 析
    QToolButton *BitBtn5;  // 产 品
    QToolButton *BitBtn6;  // 员 工

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildNavigationBar();
    void buildStatusBar();
    // The view `which`, made by `make` the first time it is asked for.
    template <typename Frame, typename Make>
    Frame *view(View which, Make make);
    // Guard on the customers, re-run `records`, show `view`.
    void navigate(RecordSet *records, View view, bool guarded);
    void firstRunCheck();
    void setNavigationCollapsed(bool collapsed);

    Forms &m_forms;
    MainMenu *m_menu;
    QStackedWidget *m_views;
    QList<QWidget *> m_made{7, nullptr};  // the views made so far, by View
    QWidget *m_navigationBar = nullptr;
    QWidget *m_navigationButtons = nullptr;
    QToolButton *m_collapseStrip = nullptr;
    QToolButton *m_expandStrip = nullptr;
    QLineEdit *m_watts;  // hidden, bound to the first-run flag
};
