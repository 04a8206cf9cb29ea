/*
 * Feeds a widget one key press and release per character, ASCII through QTest and the rest as
 * hand-built events.
 */
#include "TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // Marks the event as if it came from the window system, not from the program.
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::sendEvent(widget, &release);
    }
}
