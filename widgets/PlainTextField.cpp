#include "widgets/PlainTextField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

PlainTextField::PlainTextField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

int PlainTextField::room() const
{
    if (m_maxLength < 0)
        return INT_MAX;
    const int selected = int(textCursor().selectedText().size());
    return qMax(0, m_maxLength - int(toPlainText().size()) + selected);
}

void PlainTextField::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool printable = !text.isEmpty() && !text.at(0).isNull()
                           && (text.at(0).category() != QChar::Other_Control
                               || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (printable && int(text.size()) > room())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (int(commit.size()) > room()) {
        QInputMethodEvent copy(event->preeditString(), event->attributes());
        copy.setCommitString(commit.left(room()), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&copy);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void PlainTextField::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    insertPlainText(source->text().left(room()));
}
