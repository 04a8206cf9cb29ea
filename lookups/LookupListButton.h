#pragma once

#include <QToolButton>

class LookupEditors;

// The "..." button beside a drop-down over a lookup list: opens the editor of
// list n (LookupLists::openEditor).
class LookupListButton : public QToolButton {
    Q_OBJECT
public:
    LookupListButton(LookupEditors &editors, int list, QWidget *parent = nullptr);
    int list() const { return m_list; }

private:
    LookupEditors &m_editors;
    int m_list;
};
