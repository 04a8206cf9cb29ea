#include "app/Forms.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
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

    QApplication::setApplicationName(QStringLiteral("tandrelcrm"));
    // Data/, Rop/, ring.wav and Update/ are found beside the program.
    QDir::setCurrent(QApplication::applicationDirPath());

    const Settings settings(QDir::currentPath());
    Forms forms;
    QString error;
    if (!forms.create(QDir::currentPath(), settings, &error)) {
        Msg::critical(nullptr, error);
        return 1;
    }
    // Fill the screen even where no window manager maximizes windows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        forms.a_main->setGeometry(screen->availableGeometry());
    forms.a_main->showMaximized();
    // The benchmark measures the start-up up to the main window shown.
    if (qEnvironmentVariableIsSet("TANDREL_QUIT_WHEN_SHOWN")) {
        // A reminder due in that minute would hold the start open.
        forms.a_about->reminderTimer()->stop();
        QTimer::singleShot(0, &app, [] {
            QApplication::processEvents();
            // The measure ends here: tearing down is not start-up (and
            // quit() would close the main window, which asks the exit question).
            _exit(0);
        });
    }
    return app.exec();
}
