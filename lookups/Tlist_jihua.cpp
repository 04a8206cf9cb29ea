/*
 * Holds list 5 alone, so its title is set once here.
 */
#include "lookups/Tlist_jihua.h"

Tlist_jihua::Tlist_jihua(TData_in *data, QWidget *parent)
    : LookupEditor(data, {5}, parent)
{
    setObjectName(QStringLiteral("list_jihua"));
    setWindowTitle(QStringLiteral("计划菜单"));
}
