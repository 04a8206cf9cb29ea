/*
 * Stacks lists 17 to 19; openEditor titles the window per list.
 */
#include "lookups/Tlist_user.h"

Tlist_user::Tlist_user(TData_in *data, QWidget *parent)
    : LookupEditor(data, {17, 18, 19}, parent)
{
    setObjectName(QStringLiteral("list_user"));
}
