#include "app/Forms.h"

#include "activities/Tfind_jihua.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "activities/Tover_sell.h"
#include "activities/Tring.h"
#include "analyses/Tfind_fenxi.h"
#include "analyses/Tnew_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "app/Settings.h"
#include "app/Ta_about.h"
#include "app/Ta_gour.h"
#include "app/Ta_main.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tfind_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "customers/Tedit_lianxiren.h"
#include "customers/Tfind_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "data/TData_in.h"
#include "data/Tlist_baifang.h"
#include "data/Tlist_chanpin.h"
#include "data/Tlist_fenxi.h"
#include "data/Tlist_gongsi.h"
#include "data/Tlist_goutong.h"
#include "data/Tlist_jihua.h"
#include "data/Tlist_suoshu.h"
#include "data/Tlist_user.h"
#include "employees/Tedit_worker.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "employees/Tover_user.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "widgets/KeyFilter.h"

#include <QDir>
#include <type_traits>

static void initResources()
{
    // The pictures live in the program's static library.
    Q_INIT_RESOURCE(tandrel);
}

TData_in *Forms::dataModule(const QString &programFolder, const Settings &s, QString *error)
{
    switch (s.backend()) {
    case Settings::Backend::Sqlite:
        return new TData_in(programFolder, s.mainPassword(), s.lookupPassword());
    case Settings::Backend::Postgresql:
        return new TData_in(s.server());
    case Settings::Backend::Unknown:
        break;
    }
    *error = QStringLiteral("设置文件 %1 中 database/backend 的值 \"%2\" 无效:只能是 sqlite 或 postgresql。")
                 .arg(QDir::toNativeSeparators(s.path()), s.backendText());
    return nullptr;
}

bool Forms::create(const QString &programFolder, const Settings &s, QString *error, TData_in::Lists lists)
{
    initResources();
    settings = &s;
    // The data module opens first: every window binds to its record sets as it
    // is made, and a database that cannot be opened stops the program before
    // any window exists.
    Data_in = dataModule(programFolder, s, error);
    if (!Data_in)
        return false;
    // The windows are made while the database passwords are being checked;
    // a wrong password takes them down again before anything is shown.
    if (!Data_in->open(error, [this] { createWindows(); }, lists)) {
        destroyWindows();
        delete Data_in;
        Data_in = nullptr;
        return false;
    }

    return true;
}

void Forms::createWindows()
{
    a_main = new Ta_main(*this);
    a_about = new Ta_about(*this, a_main);
    KeyFilter::guardFields(a_main);
}

void Forms::destroyWindows()
{
    // Every other window is owned by the main window.
    delete a_main;
    a_main = nullptr;
    a_about = nullptr;
    m_made = {};
}

template <typename Window>
Window *Forms::made(Window *&window)
{
    if (!window) {
        if constexpr (std::is_constructible_v<Window, TData_in *, QWidget *>)
            window = new Window(Data_in, a_main);
        else
            window = new Window(*this, a_main);
        // No control character gets into a one-line field without a rule.
        KeyFilter::guardFields(window);
    }
    return window;
}

Tnew_gongsi *Forms::new_gongsi() { return made(m_made.new_gongsi); }
Tnew_lianxiren *Forms::new_lianxiren() { return made(m_made.new_lianxiren); }
Tnew_beiwang *Forms::new_beiwang() { return made(m_made.new_beiwang); }
Tnew_sell *Forms::new_sell() { return made(m_made.new_sell); }
Tnew_fenxi *Forms::new_fenxi() { return made(m_made.new_fenxi); }
Tover_sell *Forms::over_sell() { return made(m_made.over_sell); }
Tover_fenxi *Forms::over_fenxi() { return made(m_made.over_fenxi); }
Ta_gour *Forms::a_gour() { return made(m_made.a_gour); }
Tlist_user *Forms::list_user() { return made(m_made.list_user); }
Tedit_lianxiren *Forms::edit_lianxiren() { return made(m_made.edit_lianxiren); }
Tedit_gongsi *Forms::edit_gongsi() { return made(m_made.edit_gongsi); }
Tfind_jihua *Forms::find_jihua() { return made(m_made.find_jihua); }
Tfind_lianxiren *Forms::find_lianxiren() { return made(m_made.find_lianxiren); }
Tfind_gongsi *Forms::find_gongsi() { return made(m_made.find_gongsi); }
Tlist_goutong *Forms::list_goutong() { return made(m_made.list_goutong); }
Tlist_jihua *Forms::list_jihua() { return made(m_made.list_jihua); }
Tlist_baifang *Forms::list_baifang() { return made(m_made.list_baifang); }
Tlist_gongsi *Forms::list_gongsi() { return made(m_made.list_gongsi); }
Tlist_fenxi *Forms::list_fenxi() { return made(m_made.list_fenxi); }
Tlist_suoshu *Forms::list_suoshu() { return made(m_made.list_suoshu); }
Tring *Forms::ring() { return made(m_made.ring); }
Tnew_chanpin *Forms::new_chanpin() { return made(m_made.new_chanpin); }
Tlist_chanpin *Forms::list_chanpin() { return made(m_made.list_chanpin); }
Tfind_fenxi *Forms::find_fenxi() { return made(m_made.find_fenxi); }
Tedit_chanpin *Forms::edit_chanpin() { return made(m_made.edit_chanpin); }
Tnew_user *Forms::new_user() { return made(m_made.new_user); }
Tover_user *Forms::over_user() { return made(m_made.over_user); }
Tover_chanpin *Forms::over_chanpin() { return made(m_made.over_chanpin); }
Tedit_worker *Forms::edit_worker() { return made(m_made.edit_worker); }
Tfind_chanpin *Forms::find_chanpin() { return made(m_made.find_chanpin); }
Tfind_worker *Forms::find_worker() { return made(m_made.find_worker); }
Forms::~Forms()
{
    // The windows are children of the main window and go with it; the data
    // module goes last, after everything bound to it.
    delete a_main;
    delete Data_in;
}
