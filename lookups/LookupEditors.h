#pragma once

class Tlist_suoshu;
class Tlist_goutong;
class Tlist_baifang;
class Tlist_jihua;
class Tlist_gongsi;
class Tlist_fenxi;
class Tlist_chanpin;
class Tlist_user;

// The eight editors of the lookup lists, made the first time one is asked
// for and kept until exit (the application makes them).
class LookupEditors {
public:
    virtual Tlist_suoshu *list_suoshu() = 0;
    virtual Tlist_goutong *list_goutong() = 0;
    virtual Tlist_baifang *list_baifang() = 0;
    virtual Tlist_jihua *list_jihua() = 0;
    virtual Tlist_gongsi *list_gongsi() = 0;
    virtual Tlist_fenxi *list_fenxi() = 0;
    virtual Tlist_chanpin *list_chanpin() = 0;
    virtual Tlist_user *list_user() = 0;

protected:
    ~LookupEditors() = default;
};
