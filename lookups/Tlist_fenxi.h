#pragma once

#include "lookups/LookupEditor.h"

// Editor of analysis sales types, stages and competitors.
class Tlist_fenxi : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_fenxi(TData_in *data, QWidget *parent = nullptr);
};
