#pragma once

class Tnew_gongsi;
class Tedit_gongsi;
class Tfind_gongsi;

// The company dialogs, made the first time one is asked for and kept until
// exit (the application makes them).
class CompanyWindows {
public:
    virtual Tnew_gongsi *new_gongsi() = 0;
    virtual Tedit_gongsi *edit_gongsi() = 0;
    virtual Tfind_gongsi *find_gongsi() = 0;

protected:
    ~CompanyWindows() = default;
};
