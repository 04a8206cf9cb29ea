#pragma once

#include <QToolButton>

struct Forms;

// The "..." button beside a drop-down over a lookup list: opens that list's
// editor (LookupLists::openEditor).
class LookupListButton : public QToolButton {
    Q_OBJECT
public:
    LookupListButton(Forms &forms, int list, QWidget *parent = nullptr);
    int list() const { return m_list; }

private:
    Forms &m_forms;
    int m_list;
};
