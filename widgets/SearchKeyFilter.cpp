/*
 * Keeps refused characters out of a line edit on two paths that share one test, accepts(). A key
 * press is caught before the field sees it and swallowed whole; text that arrives another way is
 * already in the field when textEdited fires, so it is rewritten without the refused characters.
 * The filter is a child of the field and is deleted with it.
 */
#include "widgets/SearchKeyFilter.h"

#include "app/Sound.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace SearchKeyFilter {

namespace {

QString kept(Rule rule, const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (accepts(rule, c))
            out += c;
    }
    return out;
}

class Filter : public QObject {
public:
    Filter(QLineEdit *field, Rule rule, bool beep)
        : QObject(field), m_field(field), m_rule(rule), m_beep(beep)
    {
        field->installEventFilter(this);
        // Text that arrives without a key press (paste, input method, drop).
        connect(field, &QLineEdit::textEdited, this, &Filter::clean);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keys that carry no text, such as the arrows, pass untouched. A press is swallowed if
        // even one of its characters is refused.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.isEmpty() || kept(m_rule, text) == text)
            return false;
        refuse();
        return true;
    }

private:
    void clean(const QString &text)
    {
        const QString good = kept(m_rule, text);
        if (good == text)
            return;
        const int cursor = m_field->cursorPosition();
        // setText() leaves the cursor at the end, so its new place is the number of kept
        // characters left of it. With Digits, "1a2" and the cursor at 2 become "12" and 1.
        // setText() does not emit textEdited, so this slot does not call itself.
        const int before = int(kept(m_rule, text.left(cursor)).size());
        m_field->setText(good);
        m_field->setCursorPosition(before);
        refuse();
    }

    void refuse() const
    {
        if (m_beep)
            Sound::beep(880, 100);
    }

    QLineEdit *m_field;
    Rule m_rule;
    bool m_beep;
};

} // namespace

bool accepts(Rule rule, QChar c)
{
    if (c.category() == QChar::Other_Control)
        return true;
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
    switch (rule) {
    case Rule::Digits: return digit;
    case Rule::NoSpace: return c != QLatin1Char(' ');
    case Rule::LowerDigitsDash: return lower || digit || c == QLatin1Char('-');
    case Rule::LowerDigitsDot: return lower || digit || c == QLatin1Char('.');
    }
    return true;
}

void install(QLineEdit *field, Rule rule, bool beep)
{
    new Filter(field, rule, beep);
}

} // namespace SearchKeyFilter
