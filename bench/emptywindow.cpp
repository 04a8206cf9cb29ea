// An empty Qt main window: the start-up yardstick of the benchmark.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel CRM"));
    window.showMaximized();
    QTimer::singleShot(0, &app, [&app] {
        QApplication::processEvents();
        app.quit();
    });
    return app.exec();
}
