/*
 * Builds the program's data module and its windows and hands the windows out on request. create()
 * chooses the module from the settings, opens it, and has the main and about windows made from
 * inside that open call; if opening fails, everything made so far is taken down again. The
 * accessors below all go through made(), which fills a pointer in m_made on the first request and
 * returns the same window afterwards. They pass Data_in and a_main on as they are, so create()
 * must have succeeded before one is called.
 */
#include "app/Forms.h"

#include "activities/Tfind_jihua.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "activities/Tover_sell.h"
#include "activities/Tring.h"
#include "analyses/Tfind_fenxi.h"
#include "analyses/Tnew_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "app/Ta_about.h"
#include "app/Ta_gour.h"
#include "app/Ta_main.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tfind_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "customers/Tedit_lianxiren.h"
#include "customers/Tfind_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "data/CheckedPasswords.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "employees/Tedit_worker.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "employees/Tover_user.h"
#include "lookups/Tlist_baifang.h"
#include "lookups/Tlist_chanpin.h"
#include "lookups/Tlist_fenxi.h"
#include "lookups/Tlist_gongsi.h"
#include "lookups/Tlist_goutong.h"
#include "lookups/Tlist_jihua.h"
#include "lookups/Tlist_suoshu.h"
#include "lookups/Tlist_user.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "widgets/KeyFilter.h"

#include <QDir>

// Resources in a static library are registered only when something refers to them, so this call
// has to come before the first picture is loaded. Qt does not allow the macro inside a namespace,
// so the function must stay at global scope.
static void initResources()
{
    // The pictures live in the program's static library.
    Q_INIT_RESOURCE(tandrel);
}

// The caller owns the returned module, which is not open yet. `error` is written only when null is
// returned, and it must not be a null pointer then.
TData_in *Forms::dataModule(const QString &programFolder, const Settings &s, QString *error)
{
    switch (s.backend()) {
    case Settings::Backend::Sqlite: {
        // The SQLite module takes two passwords, one for the main database and one for the
        // lookups. The server module below gets its whole configuration from s.server() and needs
        // neither these nor the program folder.
        auto *data = new TData_in(programFolder, s.mainPassword(), s.lookupPassword());
        data->setCheckedPasswordsFile(CheckedPasswords::besideSettings(s.path()));
        return data;
    }
    case Settings::Backend::Postgresql:
        return new TData_in(s.server());
    // An unknown backend leaves the switch and is reported with the settings path and the text
    // found there. Both go into one arg() call, so a percent sign followed by a digit in the path
    // is not taken for a placeholder.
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
    // Only the address is kept, and the menu commands read it much later, so the Settings object
    // must outlive this one.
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
        // The windows go before the module because they are bound to its record sets. This also
        // works when open() failed before calling back, since the window pointers are still null
        // then.
        destroyWindows();
        delete Data_in;
        // Without this reset the destructor would delete the module a second time.
        Data_in = nullptr;
        return false;
    }

    return true;
}

// Runs as a callback while Data_in->open() is still at work, so Data_in is already set but the
// open may yet fail. The main window comes first because the about window takes it as its parent.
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
    // Deleting the main window destroyed the windows these pointers referred to. Clearing them all
    // makes a later request build a new window instead of returning a dangling pointer.
    m_made = {};
}

// `window` is a reference to the caller's slot in m_made, so the assignment is what makes the next
// call find the window. `make` runs only while the slot is null.
template <typename Window, typename Make>
Window *Forms::made(Window *&window, Make make)
{
    if (!window) {
        window = make();
        // No control character gets into a one-line field without a rule.
        KeyFilter::guardFields(window);
    }
    return window;
}

// The pattern of all accessors: the lambda delays construction to the first request, and the last
// argument makes the main window the parent, which is what destroys the window later.
Tnew_gongsi *Forms::new_gongsi()
{
    return made(m_made.new_gongsi, [this] { return new Tnew_gongsi(Data_in, *this, a_main); });
}

Tnew_lianxiren *Forms::new_lianxiren()
{
    return made(m_made.new_lianxiren, [this] { return new Tnew_lianxiren(Data_in, *this, *this, a_main); });
}

Tnew_beiwang *Forms::new_beiwang()
{
    return made(m_made.new_beiwang, [this] { return new Tnew_beiwang(Data_in, a_main); });
}

// The main window is passed twice here, first as something the dialog works with and last as its
// parent.
Tnew_sell *Forms::new_sell()
{
    return made(m_made.new_sell, [this] { return new Tnew_sell(Data_in, *this, a_main, a_main); });
}

Tnew_fenxi *Forms::new_fenxi()
{
    return made(m_made.new_fenxi, [this] { return new Tnew_fenxi(Data_in, *this, a_main, *this, a_main); });
}

Tover_sell *Forms::over_sell()
{
    return made(m_made.over_sell, [this] { return new Tover_sell(Data_in, a_main); });
}

Tover_fenxi *Forms::over_fenxi()
{
    return made(m_made.over_fenxi, [this] { return new Tover_fenxi(Data_in, *this, a_main); });
}

// Not part of the window interfaces that Forms implements, so callers need a Forms to reach it;
// ring() is the same.
Ta_gour *Forms::a_gour()
{
    return made(m_made.a_gour, [this] { return new Ta_gour(*this, a_main); });
}

Tlist_user *Forms::list_user()
{
    return made(m_made.list_user, [this] { return new Tlist_user(Data_in, a_main); });
}

Tedit_lianxiren *Forms::edit_lianxiren()
{
    return made(m_made.edit_lianxiren, [this] { return new Tedit_lianxiren(Data_in, *this, a_main, a_main); });
}

Tedit_gongsi *Forms::edit_gongsi()
{
    return made(m_made.edit_gongsi, [this] { return new Tedit_gongsi(Data_in, *this, a_main); });
}

Tfind_jihua *Forms::find_jihua()
{
    return made(m_made.find_jihua, [this] { return new Tfind_jihua(Data_in, a_main); });
}

Tfind_lianxiren *Forms::find_lianxiren()
{
    return made(m_made.find_lianxiren, [this] { return new Tfind_lianxiren(Data_in, a_main); });
}

Tfind_gongsi *Forms::find_gongsi()
{
    return made(m_made.find_gongsi, [this] { return new Tfind_gongsi(Data_in, a_main); });
}

Tlist_goutong *Forms::list_goutong()
{
    return made(m_made.list_goutong, [this] { return new Tlist_goutong(Data_in, a_main); });
}

Tlist_jihua *Forms::list_jihua()
{
    return made(m_made.list_jihua, [this] { return new Tlist_jihua(Data_in, a_main); });
}

Tlist_baifang *Forms::list_baifang()
{
    return made(m_made.list_baifang, [this] { return new Tlist_baifang(Data_in, a_main); });
}

Tlist_gongsi *Forms::list_gongsi()
{
    return made(m_made.list_gongsi, [this] { return new Tlist_gongsi(Data_in, a_main); });
}

Tlist_fenxi *Forms::list_fenxi()
{
    return made(m_made.list_fenxi, [this] { return new Tlist_fenxi(Data_in, a_main); });
}

Tlist_suoshu *Forms::list_suoshu()
{
    return made(m_made.list_suoshu, [this] { return new Tlist_suoshu(Data_in, a_main); });
}

Tring *Forms::ring()
{
    return made(m_made.ring, [this] { return new Tring(a_main, a_main); });
}

Tnew_chanpin *Forms::new_chanpin()
{
    return made(m_made.new_chanpin, [this] { return new Tnew_chanpin(Data_in, *this, a_main); });
}

Tlist_chanpin *Forms::list_chanpin()
{
    return made(m_made.list_chanpin, [this] { return new Tlist_chanpin(Data_in, a_main); });
}

Tfind_fenxi *Forms::find_fenxi()
{
    return made(m_made.find_fenxi, [this] { return new Tfind_fenxi(Data_in, a_main); });
}

Tedit_chanpin *Forms::edit_chanpin()
{
    return made(m_made.edit_chanpin, [this] { return new Tedit_chanpin(Data_in, a_main); });
}

Tnew_user *Forms::new_user()
{
    return made(m_made.new_user, [this] { return new Tnew_user(Data_in, *this, a_main); });
}

// This window and over_chanpin() are made without the data module, so whoever opens them has to
// supply what they show.
Tover_user *Forms::over_user()
{
    return made(m_made.over_user, [this] { return new Tover_user(a_main); });
}

Tover_chanpin *Forms::over_chanpin()
{
    return made(m_made.over_chanpin, [this] { return new Tover_chanpin(a_main); });
}

Tedit_worker *Forms::edit_worker()
{
    return made(m_made.edit_worker, [this] { return new Tedit_worker(Data_in, *this, a_main); });
}

Tfind_chanpin *Forms::find_chanpin()
{
    return made(m_made.find_chanpin, [this] { return new Tfind_chanpin(Data_in, a_main); });
}

Tfind_worker *Forms::find_worker()
{
    return made(m_made.find_worker, [this] { return new Tfind_worker(Data_in, a_main); });
}
// After a failed create() both pointers are null and the deletes do nothing.
Forms::~Forms()
{
    // The windows are children of the main window and go with it; the data
    // module goes last, after everything bound to it.
    delete a_main;
    delete Data_in;
}
