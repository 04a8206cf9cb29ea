#include "widgets/NumberField.h"

#include "app/Sound.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <limits>

NumberField::NumberField(QWidget *parent)
    : QLineEdit(parent)
{
    setDigitsOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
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

void NumberField::setDigitsOnly(bool digitsOnly)
{
    m_digitsOnly = digitsOnly;
    if (digitsOnly)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    else
        setValidator(nullptr);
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
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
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
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (m_digitsOnly && character) {
        bool digits = true;
        for (QChar c : typed)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits) {
            if (m_beep)
                Sound::beep(880, 100);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
