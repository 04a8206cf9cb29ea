#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Starting other programs and opening web pages or mail addresses through the
// desktop. Neither waits nor reports a failure.
namespace Shell {
// Starts a program shipped with this one (core/Places.h), without arguments.
void startProgram(const QString &program);
void openUrl(const QUrl &url);
// Starts the online help program Update/Update.
void startHelp();

// Tests record instead: "start:<program>" or "open:<url>".
using Recorder = std::function<void(const QString &event)>;
void setRecorder(Recorder recorder);
} // namespace Shell
