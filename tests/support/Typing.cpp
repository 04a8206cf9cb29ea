/*
 * Sends text to a field one UTF-16 unit at a time: ASCII as key clicks, the rest as input method
 * commits.
 */
#include "Typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
    }
}
