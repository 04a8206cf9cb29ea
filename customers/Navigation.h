#pragma once

class TFrame_lianxiren;

// What windows other than the main window need of it: moving between its
// views.
class Navigation {
public:
    enum class View { CustomerList, CustomerWorkspace, Company, Activity, Analysis, Product, Employee };

    // Makes one view visible and hides the six others.
    virtual void showView(View view) = 0;
    virtual bool isMade(View view) const = 0;
    // The customer workspace view, made the first time it is asked for.
    virtual TFrame_lianxiren *Frame_lianxiren1() = 0;

protected:
    ~Navigation() = default;
};
