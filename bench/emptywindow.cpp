// An empty Qt main window: the benchmark shows the program's start-up beside
// this one's, for information.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel CRM"));
    window.showMaximized();
    // The measure ends with the window shown: tearing down is not start-up,
    // neither here nor in the program measured beside it.
    QTimer::singleShot(0, &app, [] {
        QApplication::processEvents();
        _exit(0);
    });
    return app.exec();
}
