/*
 * Turns a Rule into a validator and puts it on a field: attach() for a line edit, setRule() for a
 * multi-line field, the inner line edit for a drop-down. guardFields() then covers the fields
 * still without a validator.
 */
#include "widgets/KeyFilter.h"

#include "widgets/CharacterValidators.h"
#include "widgets/PlainTextField.h"

#include <QComboBox>
#include <QLineEdit>

namespace KeyFilter {

CharacterValidator *validator(Rule rule, QObject *parent)
{
    switch (rule) {
    case Rule::Any: return new AnyTextValidator(parent);
    case Rule::Digits: return new DigitsValidator(parent);
    case Rule::NoSpace: return new NoSpaceValidator(parent);
    case Rule::NoSpaceNoDigits: return new NoSpaceNoDigitsValidator(parent);
    case Rule::LowerDigitsDash: return new LowerDigitsDashValidator(parent);
    case Rule::LowerDigitsDot: return new LowerDigitsDotValidator(parent);
    }
    // Reached only by a value outside the enumeration.
    return new AnyTextValidator(parent);
}

void install(QLineEdit *field, Rule rule, bool beep)
{
    CharacterValidator *v = validator(rule, field);
    v->setBeep(beep);
    v->attach(field);
}

void install(QComboBox *field, Rule rule, bool beep)
{
    // A drop-down that is not editable has no line edit and is left alone.
    if (QLineEdit *line = field->lineEdit())
        install(line, rule, beep);
}

void install(PlainTextField *field, Rule rule, bool beep)
{
    CharacterValidator *v = validator(rule, field);
    v->setBeep(beep);
    field->setRule(v);
}

void guardFields(QWidget *window)
{
    // The search goes through all levels of nested widgets.
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (!field->validator())
            install(field, Rule::Any);
    }
}

} // namespace KeyFilter
