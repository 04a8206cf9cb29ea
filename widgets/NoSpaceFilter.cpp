/*
 * Swallows key presses whose text is exactly one space before the field sees them; install() makes
 * the field the filter's parent, which deletes it.
 */
#include "widgets/NoSpaceFilter.h"

#include <QKeyEvent>
#include <QWidget>

void NoSpaceFilter::install(QWidget *field)
{
    field->installEventFilter(new NoSpaceFilter(field));
}

bool NoSpaceFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral(" "))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
