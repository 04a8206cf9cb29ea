/*
 * Sends typed, composed, pasted and dropped text through taken(), which applies the rule and then
 * the length limit. Text that comes through unchanged takes QPlainTextEdit's normal path;
 * otherwise just the kept part is inserted.
 */
#include "widgets/PlainTextField.h"

#include "widgets/CharacterValidators.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

PlainTextField::PlainTextField(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_rule(new AnyTextValidator(this))
{
    setTabChangesFocus(true);
}

void PlainTextField::setRule(CharacterValidator *rule)
{
    if (rule == m_rule)
        return;
    // A rule with another parent is not the field's to delete.
    if (m_rule->parent() == this)
        delete m_rule;
    m_rule = rule;
}

int PlainTextField::room() const
{
    if (m_maxLength < 0)
        return INT_MAX;
    const int selected = int(textCursor().selectedText().size());
    // The selection counts as free because the new text replaces it: limit 10, 8 characters, 3
    // selected leaves room for 5. A stored text over the limit gives 0, not a negative number.
    return qMax(0, m_maxLength - int(toPlainText().size()) + selected);
}

QString PlainTextField::taken(const QString &text) const
{
    bool refused = false;
    const QString kept = m_rule->kept(text, true, &refused);
    if (refused)
        m_rule->refuse();
    // Cut after filtering, so refused characters use up no room.
    return kept.left(room());
}

void PlainTextField::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool newline = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keys that put text in: printable characters, and Tab where it does
    // not move on. Shortcuts (Ctrl+V ...) and editing keys pass on.
    const bool inserts = !text.isEmpty() && !newline
                         && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')
                             || text.at(0).isSurrogate());
    // Enter skips taken(), so the limit is checked here.
    if (newline && room() < 1)
        return;
    if (!inserts) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = taken(text);
    event->accept();
    if (kept == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!kept.isEmpty())
        insertPlainText(kept);
}

void PlainTextField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString kept = commit.isEmpty() ? commit : taken(commit);
    if (kept != commit) {
        // The copy keeps the preedit text and the replacement range, so the composition goes on as
        // usual with the shortened commit.
        QInputMethodEvent copy(event->preeditString(), event->attributes());
        copy.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&copy);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void PlainTextField::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    const QString kept = taken(source->text());
    if (!kept.isEmpty())
        insertPlainText(kept);
}
