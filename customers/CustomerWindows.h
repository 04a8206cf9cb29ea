#pragma once

class Tnew_lianxiren;
class Tedit_lianxiren;
class Tfind_lianxiren;

// The customer dialogs, made the first time one is asked for and kept until
// exit (the application makes them).
class CustomerWindows {
public:
    virtual Tnew_lianxiren *new_lianxiren() = 0;
    virtual Tedit_lianxiren *edit_lianxiren() = 0;
    virtual Tfind_lianxiren *find_lianxiren() = 0;

protected:
    ~CustomerWindows() = default;
};
