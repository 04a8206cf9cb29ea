/*
 * Enters the same text into a field by different user actions, so that tests can compare the
 * results. The entry function finds the widget that takes the keys and the surface that takes the
 * mouse, puts the cursor at the end, then sends the events of the chosen way. Events are delivered
 * synchronously, and the checks inside the helpers record a failure and leave only the helper, so
 * a caller goes on after one.
 */
#include "WaysIn.h"

#include "TypeText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Marks both events as spontaneous, as if they came from the window system, and lets the key carry
// any text, which a control character needs.
void sendKey(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::sendEvent(target, &release);
}

void type(QWidget *target, bool multiLine, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair is one break: "a\r\nb" gives a, Return, b in a multi-line field and
            // just a, b in a one-line field.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (multiLine)
                QTest::keyClick(target, Qt::Key_Return);
        } else if (c == QLatin1Char('\t')) {
            // Tab moves on; the user comes back to the field.
            QTest::keyClick(target, Qt::Key_Tab);
            target->setFocus();
        } else if (c.category() == QChar::Other_Control) {
            sendKey(target, Qt::Key_unknown, QString(c));
        } else {
            typeText(target, QString(c));
        }
    }
}

// The menu is found as the active popup, so the field must open it without blocking while it
// handles the event.
void pasteFromContextMenu(QWidget *target)
{
    const QPoint at(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu");
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    QVERIFY2(paste && paste->isEnabled(), "no paste entry in the context menu");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    // A menu left open would take the input that follows.
    QVERIFY(!QApplication::activePopupWidget());
}

void drop(QWidget *target, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    // The far end of the field, after its text.
    const QPoint at(target->width() - 2, target->height() - 3);
    // The field sees a whole drag in its natural order: enter, move, drop. The MIME data stays
    // owned here and outlives all three events.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

} // namespace

QList<WayIn> allWaysIn()
{
    // A new way must be added here as well as to the enum, or tests that loop over this list pass
    // it by.
    return {WayIn::Typed, WayIn::CtrlV, WayIn::ContextMenu, WayIn::Dropped, WayIn::InputMethod};
}

QString wayInName(WayIn way)
{
    switch (way) {
    case WayIn::Typed: return QStringLiteral("typed");
    case WayIn::CtrlV: return QStringLiteral("Ctrl+V");
    case WayIn::ContextMenu: return QStringLiteral("context menu paste");
    case WayIn::Dropped: return QStringLiteral("dropped");
    case WayIn::InputMethod: return QStringLiteral("input method");
    }
    return {};
}

void enterText(QWidget *field, WayIn way, const QString &text)
{
    QWidget *target = field;
    QWidget *surface = field;  // what the mouse points at
    bool multiLine = false;
    // A drop-down that is not editable has no line edit; the null passes through the casts below
    // and fails the check before the switch.
    if (auto *box = qobject_cast<QComboBox *>(field))
        target = surface = box->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(target)) {
        line->setFocus();
        // Moves without selecting, so the text is added and replaces nothing.
        line->end(false);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(target)) {
        plain->setFocus();
        plain->moveCursor(QTextCursor::End);
        // In a scrolling editor the viewport receives context menu and drop events, while keys go
        // to the editor itself.
        surface = plain->viewport();
        multiLine = true;
    }
    QVERIFY2(target, "no field");
    switch (way) {
    case WayIn::Typed:
        type(target, multiLine, text);
        break;
    case WayIn::CtrlV:
        // The text stays on the clipboard afterwards, replacing what was there.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case WayIn::ContextMenu:
        QApplication::clipboard()->setText(text);
        pasteFromContextMenu(surface);
        break;
    case WayIn::Dropped:
        drop(surface, text);
        break;
    case WayIn::InputMethod: {
        QInputMethodEvent event;
        // The whole text arrives in one commit, line breaks and control characters included,
        // unlike typing, which splits it by character.
        event.setCommitString(text);
        QApplication::sendEvent(target, &event);
        break;
    }
    }
}
