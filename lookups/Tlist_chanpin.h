#pragma once

#include "lookups/LookupEditor.h"

// Editor of product categories, subcategories and statuses.
class Tlist_chanpin : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_chanpin(TData_in *data, QWidget *parent = nullptr);
};
