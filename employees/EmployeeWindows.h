#pragma once

class Tnew_user;
class Tedit_worker;
class Tover_user;
class Tfind_worker;

// The employee dialogs, made the first time one is asked for and kept until
// exit (the application makes them).
class EmployeeWindows {
public:
    virtual Tnew_user *new_user() = 0;
    virtual Tedit_worker *edit_worker() = 0;
    virtual Tover_user *over_user() = 0;
    virtual Tfind_worker *find_worker() = 0;

protected:
    ~EmployeeWindows() = default;
};
