#pragma once

#include <QString>

class QWidget;

// The program's message boxes. All boxes go through here: modal, one OK button
// (questions: OK and Cancel), titled "Tandrel CRM" unless a title is given.
namespace Msg {

extern const char *const AppTitle;

void information(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
void critical(QWidget *parent, const QString &text);
// OK and Cancel; true for OK.
bool question(QWidget *parent, const QString &title, const QString &text);

// The window a box for `parent` belongs to: its window, else the modal
// window on top, else the active window.
QWidget *ownerFor(QWidget *parent);

} // namespace Msg
