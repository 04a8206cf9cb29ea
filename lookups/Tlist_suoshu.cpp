/*
 * Page 2 is added first, so it shows until showPage is called.
 */
#include "lookups/Tlist_suoshu.h"

Tlist_suoshu::Tlist_suoshu(TData_in *data, QWidget *parent)
    : LookupEditor(data, {2, 1}, parent)
{
    setObjectName(QStringLiteral("list_suoshu"));
}
