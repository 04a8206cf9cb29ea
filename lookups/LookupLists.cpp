/*
 * Maps a list number from 1 to 19 to its name, its drop-down and the editor window that holds it.
 * openEditor ties these together: it finds the window, titles it, turns it to the list's page and
 * blocks in exec until it closes. Other numbers give an empty name and no editor.
 */
#include "lookups/LookupLists.h"

#include "data/RecordSet.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "lookups/Tlist_baifang.h"
#include "lookups/Tlist_chanpin.h"
#include "lookups/Tlist_fenxi.h"
#include "lookups/Tlist_gongsi.h"
#include "lookups/Tlist_goutong.h"
#include "lookups/Tlist_jihua.h"
#include "lookups/Tlist_suoshu.h"
#include "lookups/Tlist_user.h"

#include <QComboBox>

namespace LookupLists {

namespace {
const char *const Names[] = {
    "部门菜单", "职务菜单", "沟通菜单", "拜访菜单", "计划菜单", "所属行业菜单", "销售规模菜单",
    "关系菜单", "", "销售类型菜单", "销售进程菜单", "竞争对手菜单", "产品大类菜单",
    "产品细类1菜单", "产品细类2菜单", "产品状态菜单", "员工状态菜单", "员工部门菜单", "员工职务菜单",
};
} // namespace

QString name(int list)
{
    // Numbers start at 1 and the array at 0: list 7 reads Names[6], "销售规模菜单".
    return list >= 1 && list <= 19 ? QString::fromUtf8(Names[list - 1]) : QString();
}

QComboBox *dropDown(TData_in *data, int list, const QString &objectName, int minimumWidth, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    RecordSet *entries = data->vx(list);
    box->setModel(entries);
    box->setModelColumn(entries->column(QStringLiteral("mc1")));
    // Setting a model makes a combo box select its first enabled entry, so the choice is cleared
    // afterwards.
    box->setCurrentIndex(-1);
    box->setMinimumWidth(minimumWidth);
    return box;
}

LookupEditor *editorOf(LookupEditors &editors, int list)
{
    // Keep these groups in step with the list numbers each editor's constructor passes on;
    // showPage ignores a number its window lacks, leaving the former page showing.
    switch (list) {
    case 1: case 2: return editors.list_suoshu();
    case 3: return editors.list_goutong();
    case 4: return editors.list_baifang();
    case 5: return editors.list_jihua();
    case 6: case 7: case 8: return editors.list_gongsi();
    case 9: case 10: case 11: case 12: return editors.list_fenxi();
    case 13: case 14: case 15: case 16: return editors.list_chanpin();
    case 17: case 18: case 19: return editors.list_user();
    default: return nullptr;
    }
}

void openEditor(LookupEditors &editors, int list)
{
    LookupEditor *editor = editorOf(editors, list);
    if (!editor)
        return;
    // The three single-list editors keep their fixed titles.
    if (editor->lists().size() > 1)
        editor->setWindowTitle(name(list));
    editor->showPage(list);
    editor->exec();
}

} // namespace LookupLists
