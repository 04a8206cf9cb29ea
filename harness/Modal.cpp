#include "Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QQueue>
#include <QTimer>

namespace Modal {

namespace {

struct State {
    QQueue<Handler> handlers;
    QList<QPointer<QWidget>> handled;
    QStringList messages;
    QStringList unexpected;
    bool polling = false;
};

State &state()
{
    static State s;
    return s;
}

bool alreadyHandled(QWidget *w)
{
    State &s = state();
    s.handled.removeIf([](const QPointer<QWidget> &p) { return !p || !p->isVisible(); });
    for (const auto &p : s.handled) {
        if (p == w)
            return true;
    }
    return false;
}

void poll();

// Forgets a handled window as soon as it hides, so that the same dialog shown
// again at once (hidden, never destroyed) is answered by the next handler.
class HideWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            state().handled.removeIf([watched](const QPointer<QWidget> &p) { return !p || p == watched; });
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void schedule()
{
    // A fresh timer each time, so polling goes on inside nested event loops
    // while a handler is still running.
    QTimer::singleShot(5, qApp, poll);
}

void poll()
{
    State &s = state();
    schedule();
    QWidget *w = QApplication::activeModalWidget();
    // Forget the windows that closed, so that a window shown again is answered again.
    s.handled.removeIf([](const QPointer<QWidget> &p) { return !p || !p->isVisible(); });
    if (!w || !w->isVisible() || alreadyHandled(w))
        return;
    s.handled << w;
    w->installEventFilter(new HideWatch(w));
    if (s.handlers.isEmpty()) {
        const auto *box = qobject_cast<QMessageBox *>(w);
        s.unexpected << w->windowTitle() + QStringLiteral(": ") + (box ? box->text() : w->objectName());
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
        return;
    }
    Handler h = s.handlers.dequeue();
    QPointer<QWidget> window = w;
    h(w);
    // A handler that failed half-way leaves its window open: close it, so the
    // test goes on and reports the failure instead of hanging.
    if (window && window->isVisible() && window->isModal()) {
        s.unexpected << window->windowTitle() + QStringLiteral(": left open by its handler");
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    }
}

void ensurePolling()
{
    State &s = state();
    if (!s.polling) {
        s.polling = true;
        schedule();
    }
}

// `w` as the kind of window a test expected; any other is noted and closed.
template <typename Window>
Window *expected(QWidget *w, const char *what)
{
    if (auto *window = qobject_cast<Window *>(w))
        return window;
    state().unexpected << QStringLiteral("expected %1, got %2").arg(QLatin1String(what), w->objectName());
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    return nullptr;
}

} // namespace

void next(Handler handler)
{
    // A window answered earlier and hidden since may show again (dialogs are
    // reused): forget it now, before its next showing.
    state().handled.removeIf([](const QPointer<QWidget> &p) { return !p || !p->isVisible(); });
    ensurePolling();
    state().handlers.enqueue(std::move(handler));
}

void expectMessage(QMessageBox::StandardButton button)
{
    next([button](QWidget *w) {
        auto *box = expected<QMessageBox>(w, "a message box");
        if (!box)
            return;
        state().messages << box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

void answerFile(const QString &path)
{
    next([path](QWidget *w) {
        auto *dialog = expected<QFileDialog>(w, "a file window");
        if (!dialog)
            return;
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

QStringList takeMessages()
{
    return std::exchange(state().messages, {});
}

QStringList takeUnexpected()
{
    return std::exchange(state().unexpected, {});
}

bool allAnswered()
{
    return state().handlers.isEmpty() && state().unexpected.isEmpty();
}

void reset()
{
    state().handlers.clear();
    state().messages.clear();
    state().unexpected.clear();
}

bool clickButton(QWidget *window, const QString &caption)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if ((b->text() == caption || b->accessibleName() == caption) && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

} // namespace Modal
