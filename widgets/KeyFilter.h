#pragma once

#include <QChar>

class QWidget;

// Typed-key rules of the input fields. A refused key is dropped (and beeps at
// 880 Hz for 100 ms when asked); Backspace, Enter and other control keys
// always pass. Input-method text and pasted text are filtered the same way.
namespace KeyFilter {

enum class Rule {
    Digits,           // 0-9 only
    NoSpace,          // everything but space
    NoSpaceNoDigits,  // everything but space and 0-9
    LowerDigitsDash,  // a-z, 0-9 and "-"
    LowerDigitsDot,   // a-z, 0-9 and "."
};

// Works on QLineEdit, QPlainTextEdit and editable QComboBox fields.
void install(QWidget *field, Rule rule, bool beep = false);

bool accepts(Rule rule, QChar c);

} // namespace KeyFilter
