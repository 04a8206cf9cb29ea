#pragma once

#include "lookups/LookupEditor.h"

// Editor of the 拜访 activity targets.
class Tlist_baifang : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_baifang(TData_in *data, QWidget *parent = nullptr);
};
