#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Starting other programs and opening web pages or mail addresses through the
// desktop. Neither waits nor reports a failure, but for runProgram(), which
// runs a tool to its end and says how it went.
namespace Shell {
// Starts a program shipped with this one (core/Places.h), without arguments.
void startProgram(const QString &program);
void openUrl(const QUrl &url);
// Starts the online help program Update/Update.
void startHelp();

// Where the tool `program` (a bare name) is on the PATH; empty when it is not.
QString findProgram(const QString &program);

// How a tool run by runProgram() went.
struct Run {
    enum class Outcome {
        Finished,   // it ended by itself: see exitCode
        NotFound,   // not on the PATH
        NotStarted, // found, but the system could not start it: see errorText
        Crashed,    // it ended on a signal or was killed: see errorText
        Cancelled,  // keepGoing said stop; it was ended
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QByteArray output;  // what it wrote to standard output
    QString errorText;  // what it wrote to standard error, or the system's text
    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// Runs the tool `program`, found on the PATH, with `arguments` as they are
// (no shell reads them) and `environment` added to this program's own, and
// waits until it ends. `keepGoing`, when given, is asked several times a
// second meanwhile; once it says false the tool is ended.
Run runProgram(const QString &program, const QStringList &arguments, const QHash<QString, QString> &environment = {},
               const std::function<bool()> &keepGoing = {});

// Tests record instead: "start:<program>" or "open:<url>".
using Recorder = std::function<void(const QString &event)>;
void setRecorder(Recorder recorder);
} // namespace Shell
