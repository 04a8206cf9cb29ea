#pragma once

#include <QString>

class QWidget;

// Types `text` into a field as a user would: Latin characters as key presses,
// other characters (Chinese) as an input method commits them.
void typeText(QWidget *field, const QString &text);
