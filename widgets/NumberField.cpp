/*
 * Keeps a line edit to whole numbers and reads its text as a 64-bit value. The typing rule in
 * m_rule does the filtering and holds the length limit, while the field itself handles the "0" for
 * an emptied text and the beep of a read-only field.
 */
#include "widgets/NumberField.h"

#include "core/Sound.h"
#include "widgets/CharacterValidators.h"
#include "widgets/KeyFilter.h"

#include <QKeyEvent>
#include <limits>

NumberField::NumberField(QWidget *parent)
    : QLineEdit(parent)
{
    // Must come before the other setters are used: it creates m_rule, which they dereference.
    setDigitsOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // setText() sends textChanged again, but with "0", so this runs no deeper than one extra
        // level.
        if (m_zeroWhenEmpty && text.isEmpty())
            setText(QStringLiteral("0"));
    });
}

void NumberField::setZeroWhenEmpty(bool zero)
{
    m_zeroWhenEmpty = zero;
    if (zero && text().isEmpty())
        setText(QStringLiteral("0"));
}

void NumberField::setBeepOnRefusedKey(bool beep)
{
    m_beep = beep;
    m_rule->setBeep(beep);
}

void NumberField::setDigitsOnly(bool digitsOnly)
{
    // The new rule takes over the old one's limit.
    m_rule = KeyFilter::validator(digitsOnly ? KeyFilter::Rule::Digits : KeyFilter::Rule::Any, this);
    m_rule->setBeep(m_beep);
    m_rule->attach(this);
}

void NumberField::setMaxLength(int length)
{
    m_rule->setMaxLength(length);
}

int NumberField::maxLength() const
{
    return m_rule->maxLength();
}

bool NumberField::wholeNumber(qint64 *value) const
{
    return toWholeNumber(text(), value);
}

bool NumberField::toWholeNumber(const QString &text, qint64 *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    // Signs and inner spaces fail here: " 42 " gives 42, while "-5" and "4 2" are refused.
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    // Digits alone may still overflow: 9223372036854775808 is one too many, so the result is false
    // and *value stays untouched.
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        *value = n;
    return ok;
}

QString NumberField::largestText()
{
    return QString::number(std::numeric_limits<qint64>::max());
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    // A field that can be typed into leaves refused characters to its rule; a
    // read-only one takes nothing, and says so for keys that are no digit.
    if (isReadOnly() && m_beep) {
        const QString typed = event->text();
        const bool character = !typed.isEmpty() && typed.at(0).isPrint()
                               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        bool digits = true;
        for (QChar c : typed)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (character && !digits)
            Sound::beep(880, 100);
    }
    QLineEdit::keyPressEvent(event);
}
