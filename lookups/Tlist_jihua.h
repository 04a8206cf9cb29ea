#pragma once

#include "lookups/LookupEditor.h"

// Editor of the 计划 activity targets.
class Tlist_jihua : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_jihua(TData_in *data, QWidget *parent = nullptr);
};
