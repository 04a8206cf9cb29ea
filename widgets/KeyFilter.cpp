#include "widgets/KeyFilter.h"

#include "app/Sound.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace KeyFilter {

namespace {

class Filter : public QObject {
public:
    Filter(QWidget *field, Rule rule, bool beep)
        : QObject(field), m_rule(rule), m_beep(beep) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: return filterKey(watched, static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod: return filterInputMethod(watched, static_cast<QInputMethodEvent *>(event));
        default: return false;
        }
    }

private:
    QString filtered(const QString &text) const
    {
        QString out;
        for (QChar c : text) {
            if (accepts(m_rule, c))
                out += c;
        }
        return out;
    }

    void refuse() const
    {
        if (m_beep)
            Sound::beep(880, 100);
    }

    bool filterKey(QObject *watched, QKeyEvent *key)
    {
        if (key->matches(QKeySequence::Paste))
            return paste(watched);
        const QString text = key->text();
        if (text.isEmpty() || filtered(text) == text)
            return false;
        refuse();
        return true;
    }

    // Pastes only the accepted characters of the clipboard text.
    bool paste(QObject *watched)
    {
        const QString text = QApplication::clipboard()->text();
        const QString kept = filtered(text);
        if (kept == text)
            return false;
        refuse();
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            line->insert(kept);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
            plain->insertPlainText(kept);
        return true;
    }

    bool filterInputMethod(QObject *watched, QInputMethodEvent *event)
    {
        const QString commit = event->commitString();
        const QString kept = filtered(commit);
        if (kept == commit || m_resending)
            return false;
        refuse();
        QInputMethodEvent copy(event->preeditString(), event->attributes());
        copy.setCommitString(kept, event->replacementStart(), event->replacementLength());
        m_resending = true;
        QApplication::sendEvent(watched, &copy);
        m_resending = false;
        return true;
    }

    Rule m_rule;
    bool m_beep;
    bool m_resending = false;
};

} // namespace

bool accepts(Rule rule, QChar c)
{
    // Control characters (Backspace, Enter, Ctrl+C ...) always pass.
    if (c.category() == QChar::Other_Control)
        return true;
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
    switch (rule) {
    case Rule::Digits: return digit;
    case Rule::NoSpace: return !c.isSpace();
    case Rule::NoSpaceNoDigits: return !c.isSpace() && !digit;
    case Rule::LowerDigitsDash: return lower || digit || c == QLatin1Char('-');
    case Rule::LowerDigitsDot: return lower || digit || c == QLatin1Char('.');
    }
    return true;
}

void install(QWidget *field, Rule rule, bool beep)
{
    QWidget *target = field;
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        target = combo->lineEdit();
    auto *filter = new Filter(target, rule, beep);
    target->installEventFilter(filter);
}

} // namespace KeyFilter
