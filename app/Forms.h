#pragma once

#include "activities/ActivityWindows.h"
#include "analyses/AnalysisWindows.h"
#include "companies/CompanyWindows.h"
#include "customers/CustomerWindows.h"
#include "data/TData_in.h"
#include "employees/EmployeeWindows.h"
#include "lookups/LookupEditors.h"
#include "products/ProductWindows.h"

#include <QString>

class Settings;
class Ta_main;
class Ta_about;
class Ta_gour;
class Tnew_gongsi;
class Tnew_lianxiren;
class Tnew_beiwang;
class Tnew_sell;
class Tnew_fenxi;
class Tover_sell;
class Tover_fenxi;
class Tlist_user;
class Tedit_lianxiren;
class Tedit_gongsi;
class Tfind_jihua;
class Tfind_lianxiren;
class Tfind_gongsi;
class Tlist_goutong;
class Tlist_jihua;
class Tlist_baifang;
class Tlist_gongsi;
class Tlist_fenxi;
class Tlist_suoshu;
class Tring;
class Tnew_chanpin;
class Tlist_chanpin;
class Tfind_fenxi;
class Tedit_chanpin;
class Tnew_user;
class Tover_user;
class Tover_chanpin;
class Tedit_worker;
class Tfind_chanpin;
class Tfind_worker;

// Every window of the program and the data module. The main window and the
// about window (which keeps the reminder clock) are made at start; every other
// window is made the first time it is asked for and kept until exit. Each
// window is handed only what it uses of the others: the data module, the
// dialogs of a subject, the main window's navigation.
struct Forms : LookupEditors, CustomerWindows, CompanyWindows, ActivityWindows, AnalysisWindows,
               ProductWindows, EmployeeWindows {
    // Opens the databases of `programFolder` and creates the main windows. On
    // failure nothing is left open and `error` says which file failed and why.
    // `lists` as for TData_in::open().
    bool create(const QString &programFolder, const Settings &settings, QString *error,
                TData_in::Lists lists = TData_in::Lists::All);
    // The data module the settings choose (SQLite files or a PostgreSQL
    // server), not yet open; null when the choice is not valid.
    static TData_in *dataModule(const QString &programFolder, const Settings &settings, QString *error);
    ~Forms();

    const Settings *settings = nullptr;
    TData_in *Data_in = nullptr;
    Ta_main *a_main = nullptr;
    Ta_about *a_about = nullptr;

    Tnew_gongsi *new_gongsi() override;
    Tnew_lianxiren *new_lianxiren() override;
    Tnew_beiwang *new_beiwang() override;
    Tnew_sell *new_sell() override;
    Tnew_fenxi *new_fenxi() override;
    Tover_sell *over_sell() override;
    Tover_fenxi *over_fenxi() override;
    Ta_gour *a_gour();
    Tlist_user *list_user() override;
    Tedit_lianxiren *edit_lianxiren() override;
    Tedit_gongsi *edit_gongsi() override;
    Tfind_jihua *find_jihua() override;
    Tfind_lianxiren *find_lianxiren() override;
    Tfind_gongsi *find_gongsi() override;
    Tlist_goutong *list_goutong() override;
    Tlist_jihua *list_jihua() override;
    Tlist_baifang *list_baifang() override;
    Tlist_gongsi *list_gongsi() override;
    Tlist_fenxi *list_fenxi() override;
    Tlist_suoshu *list_suoshu() override;
    Tring *ring();
    Tnew_chanpin *new_chanpin() override;
    Tlist_chanpin *list_chanpin() override;
    Tfind_fenxi *find_fenxi() override;
    Tedit_chanpin *edit_chanpin() override;
    Tnew_user *new_user() override;
    Tover_user *over_user() override;
    Tover_chanpin *over_chanpin() override;
    Tedit_worker *edit_worker() override;
    Tfind_chanpin *find_chanpin() override;
    Tfind_worker *find_worker() override;

private:
    void createWindows();
    void destroyWindows();
    // `window`, made by `make` the first time it is asked for.
    template <typename Window, typename Make>
    Window *made(Window *&window, Make make);

    // Windows made so far, owned by the main window.
    struct Made {
        Tnew_gongsi *new_gongsi = nullptr;
        Tnew_lianxiren *new_lianxiren = nullptr;
        Tnew_beiwang *new_beiwang = nullptr;
        Tnew_sell *new_sell = nullptr;
        Tnew_fenxi *new_fenxi = nullptr;
        Tover_sell *over_sell = nullptr;
        Tover_fenxi *over_fenxi = nullptr;
        Ta_gour *a_gour = nullptr;
        Tlist_user *list_user = nullptr;
        Tedit_lianxiren *edit_lianxiren = nullptr;
        Tedit_gongsi *edit_gongsi = nullptr;
        Tfind_jihua *find_jihua = nullptr;
        Tfind_lianxiren *find_lianxiren = nullptr;
        Tfind_gongsi *find_gongsi = nullptr;
        Tlist_goutong *list_goutong = nullptr;
        Tlist_jihua *list_jihua = nullptr;
        Tlist_baifang *list_baifang = nullptr;
        Tlist_gongsi *list_gongsi = nullptr;
        Tlist_fenxi *list_fenxi = nullptr;
        Tlist_suoshu *list_suoshu = nullptr;
        Tring *ring = nullptr;
        Tnew_chanpin *new_chanpin = nullptr;
        Tlist_chanpin *list_chanpin = nullptr;
        Tfind_fenxi *find_fenxi = nullptr;
        Tedit_chanpin *edit_chanpin = nullptr;
        Tnew_user *new_user = nullptr;
        Tover_user *over_user = nullptr;
        Tover_chanpin *over_chanpin = nullptr;
        Tedit_worker *edit_worker = nullptr;
        Tfind_chanpin *find_chanpin = nullptr;
        Tfind_worker *find_worker = nullptr;
    } m_made;
};
