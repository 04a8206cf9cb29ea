/*
 * Maps list numbers 1 to 19 to a title and to the editor window that holds the list. Opening an
 * editor looks up the window first, then sets its title and page, and shows it last.
 */
#include "data/LookupLists.h"

#include "app/Forms.h"
#include "data/Tlist_baifang.h"
#include "data/Tlist_chanpin.h"
#include "data/Tlist_fenxi.h"
#include "data/Tlist_gongsi.h"
#include "data/Tlist_goutong.h"
#include "data/Tlist_jihua.h"
#include "data/Tlist_suoshu.h"
#include "data/Tlist_user.h"

namespace LookupLists {

namespace {
// The position fixes the number: list n is entry n - 1, so list 3 is the third entry. Adding or
// moving an entry also means changing the range in name() and the cases in editorOf().
const char *const Names[] = {
    "部门菜单", "职务菜单", "沟通菜单", "拜访菜单", "计划菜单", "所属行业菜单", "销售规模菜单",
    "关系菜单", "", "销售类型菜单", "销售进程菜单", "竞争对手菜单", "产品大类菜单",
    "产品细类1菜单", "产品细类2菜单", "产品状态菜单", "员工状态菜单", "员工部门菜单", "员工职务菜单",
};
} // namespace

QString name(int list)
{
    return list >= 1 && list <= 19 ? QString::fromUtf8(Names[list - 1]) : QString();
}

LookupEditor *editorOf(Forms &forms, int list)
{
    switch (list) {
    case 1: case 2: return forms.list_suoshu();
    case 3: return forms.list_goutong();
    case 4: return forms.list_baifang();
    case 5: return forms.list_jihua();
    case 6: case 7: case 8: return forms.list_gongsi();
    case 9: case 10: case 11: case 12: return forms.list_fenxi();
    case 13: case 14: case 15: case 16: return forms.list_chanpin();
    case 17: case 18: case 19: return forms.list_user();
    default: return nullptr;
    }
}

void openEditor(Forms &forms, int list)
{
    // A number outside 1 to 19 has no editor, and the call then does nothing.
    LookupEditor *editor = editorOf(forms, list);
    if (!editor)
        return;
    // The three single-list editors keep their fixed titles.
    if (editor->lists().size() > 1)
        editor->setWindowTitle(name(list));
    // The page is chosen before exec(), which returns only once the editor is closed.
    editor->showPage(list);
    editor->exec();
}

} // namespace LookupLists
