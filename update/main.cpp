#include "helpsitesettings.h"
#include "helpwindow.h"
#include "webengineenvironment.h"

#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    WebEngineEnvironment::prepare(WebEngineEnvironment::runningAsRoot());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // WebEngine reports its graphics set-up at start; QT_LOGGING_RULES still wins.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update"));

    // No single-instance check: every start opens a window of its own.
    HelpWindow window(HelpSiteSettings::loadBesideProgram());
    window.show();
    return app.exec();
}
