#pragma once

#include "lookups/LookupEditor.h"

// Editor of customer positions and departments.
class Tlist_suoshu : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_suoshu(TData_in *data, QWidget *parent = nullptr);
};
