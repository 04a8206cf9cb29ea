/*
 * Stacks lists 9 to 12; openEditor sets the title per list.
 */
#include "lookups/Tlist_fenxi.h"

Tlist_fenxi::Tlist_fenxi(TData_in *data, QWidget *parent)
    : LookupEditor(data, {9, 10, 11, 12}, parent)
{
    setObjectName(QStringLiteral("list_fenxi"));
}
