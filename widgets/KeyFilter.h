#pragma once

class CharacterValidator;
class PlainTextField;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

// The typing rules of the input fields ("digits only", "no space" ...). Each
// rule is a validator (CharacterValidators.h), so it holds however text comes
// into the field: typed keys, an input method, Ctrl+V, the context menu's
// paste, a middle-click paste or a drop. Refused characters are dropped and the
// rest kept; Backspace, Enter and the other editing keys always work. Control
// characters never enter a one-line field, with a rule or without one; a
// multi-line field keeps its line breaks and takes no other control character.
namespace KeyFilter {

enum class Rule {
    Any,              // no rule of its own: everything but control characters
    Digits,           // 0-9 only
    NoSpace,          // everything but space
    NoSpaceNoDigits,  // everything but space and 0-9
    LowerDigitsDash,  // a-z, 0-9 and "-"
    LowerDigitsDot,   // a-z, 0-9 and "."
};

// A new validator of `rule`.
CharacterValidator *validator(Rule rule, QObject *parent = nullptr);

// `beep`: a change that brings refused characters beeps at 880 Hz for 100 ms.
void install(QLineEdit *field, Rule rule, bool beep = false);
// An editable drop-down: the rule holds for the text typed into it.
void install(QComboBox *field, Rule rule, bool beep = false);
void install(PlainTextField *field, Rule rule, bool beep = false);

// Every one-line field under `window` (text fields, the lines of editable
// drop-downs) that has no rule or other validator yet gets Rule::Any.
void guardFields(QWidget *window);

} // namespace KeyFilter
