/*
 * Hands programs and addresses to the desktop, or runs a tool and gathers its output. A recorder,
 * once set, takes the place of startProgram() and openUrl(), and so of startHelp() too, but
 * runProgram() starts a real process regardless. That function blocks its caller until the tool
 * has ended, asking keepGoing between waits.
 */
#include "core/Shell.h"

#include "core/Places.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace Shell {

namespace {
Recorder &recorder()
{
    static Recorder value;
    return value;
}
} // namespace

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

void startProgram(const QString &program)
{
    if (recorder()) {
        recorder()(QStringLiteral("start:") + program);
        return;
    }
    QProcess::startDetached(Places::programFile(program), {});
}

void openUrl(const QUrl &url)
{
    if (recorder()) {
        recorder()(QStringLiteral("open:") + url.toString());
        return;
    }
    QDesktopServices::openUrl(url);
}

void startHelp()
{
#ifdef Q_OS_WIN
    startProgram(QStringLiteral("Update/Update.exe"));
#else
    startProgram(QStringLiteral("Update/Update"));
#endif
}

QString findProgram(const QString &program)
{
    return QStandardPaths::findExecutable(program);
}

Run runProgram(const QString &program, const QStringList &arguments, const QHash<QString, QString> &environment,
               const std::function<bool()> &keepGoing)
{
    Run run;
    const QString path = findProgram(program);
    if (path.isEmpty()) {
        run.outcome = Run::Outcome::NotFound;
        return run;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // insert() replaces an inherited variable of the same name.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setProgram(path);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // With -1 there is no time limit, so false means the start failed and not that it was slow.
    if (!process.waitForStarted(-1)) {
        run.outcome = Run::Outcome::NotStarted;
        run.errorText = process.errorString();
        return run;
    }
    QByteArray errors;
    // Both pipes are drained as the tool writes, so that it never stops on a
    // full one.
    while (!process.waitForFinished(100)) {
        // waitForFinished() returns false on a timeout but also when the process has already
        // ended; without this test the second case would loop for ever.
        if (process.state() == QProcess::NotRunning)
            break;
        run.output += process.readAllStandardOutput();
        errors += process.readAllStandardError();
        if (keepGoing && !keepGoing()) {
            process.kill();
            // kill() does not wait, so the process is seen to its end before the QProcess is
            // destroyed. The output read so far stays in the result.
            process.waitForFinished(-1);
            run.outcome = Run::Outcome::Cancelled;
            return run;
        }
    }
    // Picks up what came after the last pass; for a tool that ends within the first 100 ms, this
    // is all of its output.
    run.output += process.readAllStandardOutput();
    errors += process.readAllStandardError();
    // Decoding waits until all bytes are there, since a multibyte character may be split between
    // two reads.
    run.errorText = QString::fromLocal8Bit(errors).trimmed();
    if (process.exitStatus() == QProcess::CrashExit) {
        run.outcome = Run::Outcome::Crashed;
        if (run.errorText.isEmpty())
            run.errorText = process.errorString();
        return run;
    }
    // A non-zero exit code also counts as Finished; succeeded() makes the distinction.
    run.outcome = Run::Outcome::Finished;
    run.exitCode = process.exitCode();
    return run;
}

} // namespace Shell
