/*
 * Filters keys and composed text before the drop-down can search its entries with them. Refused
 * input is accepted as an event, so it goes no further; other keys reach QComboBox.
 */
#include "widgets/PickOnlyComboBox.h"

#include "core/Sound.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void PickOnlyComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    // Space is printable too, so it beeps instead of opening the list. With Ctrl or Alt held, the
    // key goes on to QComboBox.
    if (character && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        Sound::beep(880, 100);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PickOnlyComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Text composed with an input method is refused like a typed character.
    if (!event->commitString().isEmpty())
        Sound::beep(880, 100);
    event->accept();
}
