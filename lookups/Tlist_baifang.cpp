/*
 * Holds list 4 alone, so the window title is fixed here.
 */
#include "lookups/Tlist_baifang.h"

Tlist_baifang::Tlist_baifang(TData_in *data, QWidget *parent)
    : LookupEditor(data, {4}, parent)
{
    setObjectName(QStringLiteral("list_baifang"));
    setWindowTitle(QStringLiteral("拜访菜单"));
}
