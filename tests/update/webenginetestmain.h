#pragma once

#include "webengineenvironment.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but prepares Qt WebEngine the way the program does before
// the application object exists.
#define WEBENGINE_TEST_MAIN(TestObject)                                          \
    int main(int argc, char *argv[])                                             \
    {                                                                            \
        WebEngineEnvironment::prepare(WebEngineEnvironment::runningAsRoot());    \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);              \
        QApplication app(argc, argv);                                            \
        TestObject test;                                                         \
        return QTest::qExec(&test, argc, argv);                                  \
    }
