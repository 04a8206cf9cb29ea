#pragma once

#include <QPushButton>
#include <QString>
#include <QToolButton>

// The buttons of a window found as a user finds them: by their caption.

// The tool button with this caption inside `root` (a view's toolbar button).
QToolButton *toolButton(const QWidget *root, const QString &caption);

// The push button with this caption on tab `tab` of the tab widget in `view`
// (a button above a tab's list, or on the credit tab).
QPushButton *tabButton(const QWidget *view, int tab, const QString &caption);
template <typename Tab>
QPushButton *tabButton(const QWidget *view, Tab tab, const QString &caption)
{
    return tabButton(view, int(tab), caption);
}
