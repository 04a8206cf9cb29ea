// Makes the databases of a program folder that are missing, with the schema,
// the initial lookup entries and the passwords of the folder's settings file.
// Existing database files are never touched.
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tandrel-mkdb <program folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("Data")));
    const Settings settings(folder);
    if (!settings.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(settings.problem()));
        return 1;
    }
    QString error;
    const QString main = TData_in::mainFile(folder);
    if (!QFile::exists(main) && !Schema::createMainDatabase(main, settings.mainPassword(), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(main), qPrintable(error));
        return 1;
    }
    const QString lookup = TData_in::lookupFile(folder);
    if (!QFile::exists(lookup) && !Schema::createLookupDatabase(lookup, settings.lookupPassword(), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(lookup), qPrintable(error));
        return 1;
    }
    return 0;
}
