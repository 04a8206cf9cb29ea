#pragma once

class Tnew_sell;
class Tover_sell;
class Tnew_beiwang;
class Tfind_jihua;

// The activity and memo dialogs, made the first time one is asked for and kept
// until exit (the application makes them).
class ActivityWindows {
public:
    virtual Tnew_sell *new_sell() = 0;
    virtual Tover_sell *over_sell() = 0;
    virtual Tnew_beiwang *new_beiwang() = 0;
    virtual Tfind_jihua *find_jihua() = 0;

protected:
    ~ActivityWindows() = default;
};
