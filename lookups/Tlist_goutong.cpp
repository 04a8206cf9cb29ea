/*
 * Holds list 3 alone, so the window title is fixed here.
 */
#include "lookups/Tlist_goutong.h"

Tlist_goutong::Tlist_goutong(TData_in *data, QWidget *parent)
    : LookupEditor(data, {3}, parent)
{
    setObjectName(QStringLiteral("list_goutong"));
    setWindowTitle(QStringLiteral("沟通菜单"));
}
