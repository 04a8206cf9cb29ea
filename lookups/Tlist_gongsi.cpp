/*
 * Stacks lists 6 to 8; openEditor titles the window per list.
 */
#include "lookups/Tlist_gongsi.h"

Tlist_gongsi::Tlist_gongsi(TData_in *data, QWidget *parent)
    : LookupEditor(data, {6, 7, 8}, parent)
{
    setObjectName(QStringLiteral("list_gongsi"));
}
