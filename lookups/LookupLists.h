#pragma once

#include <QString>

class QComboBox;
class QWidget;
class TData_in;

class LookupEditor;
class LookupEditors;

// The nineteen lookup lists vx1 ... vx19 and the one rule by which a "..."
// button beside a drop-down opens a list's editor.
namespace LookupLists {

// The list's name, which is also its editor's title ("部门菜单" for vx1).
QString name(int list);
// The editor window that holds list n.
LookupEditor *editorOf(LookupEditors &editors, int list);
// A drop-down over list n showing its entries, starting with no choice.
QComboBox *dropDown(TData_in *data, int list, const QString &objectName, int minimumWidth, QWidget *parent);
// Sets the title (multi-list editors), shows only that list's page and shows
// the editor modally until the user closes it.
void openEditor(LookupEditors &editors, int list);

} // namespace LookupLists
