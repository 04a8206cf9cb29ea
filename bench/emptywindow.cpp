// An empty Qt main window: the start-up yardstick of the benchmark.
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
