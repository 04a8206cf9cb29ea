#pragma once

class Tnew_fenxi;
class Tover_fenxi;
class Tfind_fenxi;

// The sales analysis dialogs, made the first time one is asked for and kept
// until exit (the application makes them).
class AnalysisWindows {
public:
    virtual Tnew_fenxi *new_fenxi() = 0;
    virtual Tover_fenxi *over_fenxi() = 0;
    virtual Tfind_fenxi *find_fenxi() = 0;

protected:
    ~AnalysisWindows() = default;
};
