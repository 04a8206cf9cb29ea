/*
 * Page 14 is added first, so it shows until showPage is called.
 */
#include "lookups/Tlist_chanpin.h"

Tlist_chanpin::Tlist_chanpin(TData_in *data, QWidget *parent)
    : LookupEditor(data, {14, 13, 15, 16}, parent)
{
    setObjectName(QStringLiteral("list_chanpin"));
}
