#pragma once

#include "lookups/LookupEditor.h"

// Editor of employee statuses, departments and positions.
class Tlist_user : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_user(TData_in *data, QWidget *parent = nullptr);
};
