#pragma once

// A window whose navigation (menus, navigation bar) a panel inside it may
// disable while the panel asks for the user's whole attention.
class NavigationLock {
public:
    virtual void setNavigationEnabled(bool enabled) = 0;

protected:
    ~NavigationLock() = default;
};
