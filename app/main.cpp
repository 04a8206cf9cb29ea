#include "app/AppLook.h"
#include "app/FirstPaint.h"
#include "app/Forms.h"
#include "app/SingleInstance.h"
#include "app/SystemFonts.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "core/Sound.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "widgets/DbFeedback.h"
#include "widgets/Msg.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A second copy ends at once, showing nothing; the running copy is left alone.
    SingleInstance instance;
    if (!instance.acquire())
        return 0;
    SystemFonts::load();
    AppLook::install();
    Sound::setSystemBeep([] { QApplication::beep(); });

    QApplication::setApplicationName(QStringLiteral("tandrelcrm"));
    // Data/, Rop/, ring.wav and Update/ are found beside the program.
    QDir::setCurrent(QApplication::applicationDirPath());

    // Database errors show in message boxes, and a file another program
    // holds is waited for with the interface alive.
    DbFeedback::install();
    const Settings settings(QDir::currentPath());
    // A settings file that is there but cannot be read stops the start: the
    // defaults could put this desk on local files instead of the office's server.
    if (!settings.problem().isEmpty()) {
        Msg::critical(nullptr, settings.problem());
        return 1;
    }
    Forms forms;
    QString error;
    // The window shows with the customer list; the other lists are read as
    // soon as it is on screen.
    if (!forms.create(QDir::currentPath(), settings, &error, TData_in::Lists::FirstView)) {
        Msg::critical(nullptr, error);
        return 1;
    }
    // Fill the screen even where no window manager maximizes windows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        forms.a_main->setGeometry(screen->availableGeometry());
    // The benchmark measures the start-up up to the main window shown.
    const bool quitWhenShown = qEnvironmentVariableIsSet("TANDREL_QUIT_WHEN_SHOWN");
    if (quitWhenShown)
        forms.a_about->reminderTimer()->stop();  // a reminder due would hold the start open
    afterFirstPaint(forms.a_main, [&forms, &instance, quitWhenShown] {
        // The measure ends here: tearing down is not start-up (and quit()
        // would close the main window, which asks the exit question). The
        // lock goes as at every end, so that the next start finds none.
        if (quitWhenShown) {
            instance.release();
            _exit(0);
        }
        forms.Data_in->openRemainingLists();
    });
    forms.a_main->showMaximized();
    return app.exec();
}
