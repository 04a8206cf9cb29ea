#pragma once

#include <QMessageBox>
#include <QStringList>
#include <functional>

// Answers the modal windows a test's actions open, as a user would: each
// queued handler gets the next modal window that shows (a message box or a
// dialog) and answers it. A modal window nobody expected is recorded and
// closed, so a test never hangs on it.
namespace Modal {

using Handler = std::function<void(QWidget *window)>;

// The next modal window goes to `handler`.
void next(Handler handler);
// The next modal window must be a message box: its text is recorded (see
// messages()) and `button` is clicked.
void expectMessage(QMessageBox::StandardButton button = QMessageBox::Ok);
// The next modal window must be a file window: `path` is typed into it and
// it is accepted, as a user who types the name and presses Enter.
void answerFile(const QString &path);

// Texts of the message boxes answered so far, taken out.
QStringList takeMessages();
// Titles and texts of modal windows that showed with no handler queued.
QStringList takeUnexpected();
// No handler left waiting and nothing unexpected.
bool allAnswered();
// Drops handlers and records.
void reset();

// Clicks the button with this caption (or accessible name) inside `window`.
bool clickButton(QWidget *window, const QString &caption);

} // namespace Modal
