#pragma once

#include "lookups/LookupEditor.h"

// Editor of the 沟通 activity targets.
class Tlist_goutong : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_goutong(TData_in *data, QWidget *parent = nullptr);
};
