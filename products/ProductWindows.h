#pragma once

class Tnew_chanpin;
class Tedit_chanpin;
class Tover_chanpin;
class Tfind_chanpin;

// The product dialogs, made the first time one is asked for and kept until
// exit (the application makes them).
class ProductWindows {
public:
    virtual Tnew_chanpin *new_chanpin() = 0;
    virtual Tedit_chanpin *edit_chanpin() = 0;
    virtual Tover_chanpin *over_chanpin() = 0;
    virtual Tfind_chanpin *find_chanpin() = 0;

protected:
    ~ProductWindows() = default;
};
