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

#include <QDir>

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

bool Forms::create(const QString &programFolder, const Settings &s, QString *error)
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
    if (!Data_in->open(error, [this] { createWindows(); })) {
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
    QWidget *owner = a_main;
    a_about = new Ta_about(*this, owner);
    new_gongsi = new Tnew_gongsi(*this, owner);
    new_lianxiren = new Tnew_lianxiren(*this, owner);
    new_beiwang = new Tnew_beiwang(*this, owner);
    new_sell = new Tnew_sell(*this, owner);
    new_fenxi = new Tnew_fenxi(*this, owner);
    over_sell = new Tover_sell(*this, owner);
    over_fenxi = new Tover_fenxi(*this, owner);
    a_gour = new Ta_gour(*this, owner);
    list_user = new Tlist_user(Data_in, owner);
    edit_lianxiren = new Tedit_lianxiren(*this, owner);
    edit_gongsi = new Tedit_gongsi(*this, owner);
    find_jihua = new Tfind_jihua(*this, owner);
    find_lianxiren = new Tfind_lianxiren(*this, owner);
    find_gongsi = new Tfind_gongsi(*this, owner);
    list_goutong = new Tlist_goutong(Data_in, owner);
    list_jihua = new Tlist_jihua(Data_in, owner);
    list_baifang = new Tlist_baifang(Data_in, owner);
    list_gongsi = new Tlist_gongsi(Data_in, owner);
    list_fenxi = new Tlist_fenxi(Data_in, owner);
    list_suoshu = new Tlist_suoshu(Data_in, owner);
    ring = new Tring(*this, owner);
    new_chanpin = new Tnew_chanpin(*this, owner);
    list_chanpin = new Tlist_chanpin(Data_in, owner);
    find_fenxi = new Tfind_fenxi(*this, owner);
    edit_chanpin = new Tedit_chanpin(*this, owner);
    new_user = new Tnew_user(*this, owner);
    over_user = new Tover_user(*this, owner);
    over_chanpin = new Tover_chanpin(*this, owner);
    edit_worker = new Tedit_worker(*this, owner);
    find_chanpin = new Tfind_chanpin(*this, owner);
    find_worker = new Tfind_worker(*this, owner);
}

void Forms::destroyWindows()
{
    // Every other window is owned by the main window.
    delete a_main;
    a_main = nullptr;
    a_about = nullptr;
    new_gongsi = nullptr;
    new_lianxiren = nullptr;
    new_beiwang = nullptr;
    new_sell = nullptr;
    new_fenxi = nullptr;
    over_sell = nullptr;
    over_fenxi = nullptr;
    a_gour = nullptr;
    list_user = nullptr;
    edit_lianxiren = nullptr;
    edit_gongsi = nullptr;
    find_jihua = nullptr;
    find_lianxiren = nullptr;
    find_gongsi = nullptr;
    list_goutong = nullptr;
    list_jihua = nullptr;
    list_baifang = nullptr;
    list_gongsi = nullptr;
    list_fenxi = nullptr;
    list_suoshu = nullptr;
    ring = nullptr;
    new_chanpin = nullptr;
    list_chanpin = nullptr;
    find_fenxi = nullptr;
    edit_chanpin = nullptr;
    new_user = nullptr;
    over_user = nullptr;
    over_chanpin = nullptr;
    edit_worker = nullptr;
    find_chanpin = nullptr;
    find_worker = nullptr;
}

Forms::~Forms()
{
    // The windows are children of the main window and go with it; the data
    // module goes last, after everything bound to it.
    delete a_main;
    delete Data_in;
}
