#include "core/Shell.h"

#include "core/Places.h"

#include <QDesktopServices>
#include <QProcess>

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

} // namespace Shell
