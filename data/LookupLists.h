#pragma once

#include <QString>

struct Forms;
class LookupEditor;

// The nineteen lookup lists vx1 ... vx19 and the one rule by which a "..."
// button beside a drop-down opens a list's editor.
namespace LookupLists {

// The list's name, which is also its editor's title ("部门菜单" for vx1).
QString name(int list);
// The editor window that holds list n.
LookupEditor *editorOf(Forms &forms, int list);
// Sets the title (multi-list editors), shows only that list's page and shows
// the editor modally until the user closes it.
void openEditor(Forms &forms, int list);

} // namespace LookupLists
