#pragma once

#include "lookups/LookupEditor.h"

// Editor of company industries, sales scales and relationships.
class Tlist_gongsi : public LookupEditor {
    Q_OBJECT
public:
    explicit Tlist_gongsi(TData_in *data, QWidget *parent = nullptr);
};
