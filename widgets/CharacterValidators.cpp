#include "widgets/CharacterValidators.h"

#include "core/Sound.h"

#include <QLineEdit>

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// What QLineEdit takes when no limit is set.
constexpr int NoLimit = 32767;

} // namespace

CharacterValidator::CharacterValidator(QObject *parent)
    : QValidator(parent)
{
}

void CharacterValidator::attach(QLineEdit *field)
{
    m_field = field;
    m_shown = field->text();
    // A rule put on the field before gives way to this one, limit and all.
    if (auto *before = qobject_cast<const CharacterValidator *>(field->validator()); before && before != this) {
        if (m_maxLength < 0)
            m_maxLength = before->maxLength();
        field->setValidator(nullptr);
        if (before->parent() == field)
            delete before;
    }
    if (field->maxLength() < NoLimit) {
        m_maxLength = field->maxLength();
        field->setMaxLength(NoLimit);
    }
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text; });
    field->setValidator(this);
}

bool CharacterValidator::takes(QChar c) const
{
    return !isControl(c) && !isLineBreak(c) && allows(c);
}

QString CharacterValidator::kept(const QString &text, bool multiLine, bool *refused) const
{
    QString out;
    out.reserve(text.size());
    bool dropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (multiLine && isLineBreak(c)) {
            // "\r\n" from other systems is one line break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else if (takes(c)) {
            out += c;
        } else {
            dropped = true;
        }
    }
    if (refused)
        *refused = dropped;
    return out;
}

void CharacterValidator::refuse() const
{
    if (m_beep)
        Sound::beep(880, 100);
}

QValidator::State CharacterValidator::validate(QString &text, int &pos) const
{
    // Text set by the program (a stored value) leaves the field unmodified:
    // it is shown as it is. (A change cleaned below also counts as set anew,
    // with a fresh undo history; it is clean by then.)
    if (m_field && !m_field->isModified())
        return Acceptable;

    // The text before the cursor holds what came in; the text after it stays.
    bool refusedLeft = false;
    bool refusedRight = false;
    QString left = kept(text.left(pos), false, &refusedLeft);
    const QString right = kept(text.mid(pos), false, &refusedRight);
    if (refusedLeft || refusedRight)
        refuse();
    if (m_maxLength >= 0) {
        // A stored value longer than the limit keeps its length, but grows no more.
        const qsizetype room = qMax<qsizetype>(m_maxLength, m_field ? m_shown.size() : 0);
        if (left.size() + right.size() > room)
            left.truncate(qMax<qsizetype>(0, room - right.size()));
    }
    const QString result = left + right;
    if (result == text)
        return Acceptable;
    // Nothing of the change was taken: the field stays as it was.
    if (m_field && result == m_shown)
        return Invalid;
    text = result;
    pos = int(left.size());
    return Acceptable;
}

bool AnyTextValidator::allows(QChar) const
{
    return true;
}

bool DigitsValidator::allows(QChar c) const
{
    return isDigit(c);
}

bool NoSpaceValidator::allows(QChar c) const
{
    return !c.isSpace();
}

bool NoSpaceNoDigitsValidator::allows(QChar c) const
{
    return !c.isSpace() && !isDigit(c);
}

bool LowerDigitsDashValidator::allows(QChar c) const
{
    return isLower(c) || isDigit(c) || c == QLatin1Char('-');
}

bool LowerDigitsDotValidator::allows(QChar c) const
{
    return isLower(c) || isDigit(c) || c == QLatin1Char('.');
}
