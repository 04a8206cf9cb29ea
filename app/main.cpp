#include "app/AppLook.h"
#include "app/FirstPaint.h"
#include "app/Forms.h"
#include "app/SingleInstance.h"
#include "app/SystemFonts.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "core/Places.h"
#include "core/Sound.h"
#include "data/DataFolder.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "databackup/AutoBackup.h"
#include "widgets/DbFeedback.h"
#include "widgets/Msg.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tandrelcrm"));
    QApplication::setApplicationVersion(QStringLiteral(TANDREL_VERSION));
    // --help, --version and a wrong option end here, before the lock is taken.
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Tandrel CRM"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption dataFolderOption(QStringLiteral("data-folder"),
        QStringLiteral("Keep the databases (Data/), the report templates (Rop/) and the backups in <folder>."),
        QStringLiteral("folder"));
    options.addOption(dataFolderOption);
    options.process(app);

    // A second copy ends at once, showing nothing; the running copy is left alone.
    SingleInstance instance;
    if (!instance.acquire())
        return 0;
    SystemFonts::load();
    AppLook::install();
    Sound::setSystemBeep([] { QApplication::beep(); });
    // The desktop finds the window's icon and name through the menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tandrel_crm.TandrelCRM"));

    // A portable program folder, or an installed program with the user's own
    // folders (core/Places.h).
    Places::Folders folders = Places::forProgram(QApplication::applicationDirPath());
    if (folders.layout == Places::Layout::Installed)
        QDir().mkpath(folders.settings);

    // Database errors show in message boxes, and a file another program
    // holds is waited for with the interface alive.
    DbFeedback::install();
    const Settings settings(folders.settings);
    // A settings file that is there but cannot be read stops the start: the
    // defaults could put this desk on local files instead of the office's server.
    if (!settings.problem().isEmpty()) {
        Msg::critical(nullptr, settings.problem());
        return 1;
    }
    // Another data folder: from the command line, else from the settings.
    if (options.isSet(dataFolderOption))
        folders.data = QDir::cleanPath(QDir::current().absoluteFilePath(options.value(dataFolderOption)));
    else if (!settings.dataFolder().isEmpty())
        folders.data = settings.dataFolder();
    QString error;
    // A data folder of its own (not the portable program folder, which the
    // build lays out) gets its databases and templates at the first start.
    if (folders.data != folders.program && !DataFolder::prepare(folders.data, folders.shipped, settings, &error)) {
        Msg::critical(nullptr, error);
        return 1;
    }
    Places::setCurrent(folders);
    // Relative names are taken from the data folder.
    QDir::setCurrent(folders.data);

    Forms forms;
    // The window shows with the customer list; the other lists are read as
    // soon as it is on screen.
    if (!forms.create(folders.data, settings, &error, TData_in::Lists::FirstView)) {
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
        QString error;
        if (!forms.Data_in->openRemainingLists(&error) && !error.isEmpty()) {
            // The lookup lists' server connection failed after the main one
            // was made: the program cannot work without them, as at start.
            Msg::critical(forms.a_main, error);
            QCoreApplication::exit(1);  // leaves the windows as they are: no exit question
            return;
        }
        // The day's automatic backup, on a thread of its own (files only: a
        // server's administrator backs up the server).
        if (!forms.Data_in->onServer()) {
            auto *automatic = new AutoBackup(forms.a_main, Places::current().data,
                                             forms.settings->backupFolder(Places::current().data),
                                             forms.settings->backupsKept());
            automatic->setCompressed(forms.settings->backupCompressed());
            automatic->startIfDue();
        }
    });
    forms.a_main->showMaximized();
    return app.exec();
}
