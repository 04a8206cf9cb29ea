#pragma once

#include <QChar>

class QLineEdit;

// Typed-key rules of the search fields. A refused character is dropped (with
// a beep of 880 Hz for 100 ms when asked); Backspace, Enter and other control
// keys always pass. Pasted and input-method text is cleaned the same way.
namespace SearchKeyFilter {

enum class Rule {
    Digits,           // 0-9
    NoSpace,          // everything but a space
    LowerDigitsDash,  // a-z, 0-9 and "-"
    LowerDigitsDot,   // a-z, 0-9 and "."
};

bool accepts(Rule rule, QChar c);
void install(QLineEdit *field, Rule rule, bool beep = false);

} // namespace SearchKeyFilter
