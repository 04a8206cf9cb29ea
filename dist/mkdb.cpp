// Makes the databases of a program folder that are missing, with the schema,
// the initial lookup entries and the passwords of the folder's settings file.
// Existing database files are never touched.
#include "data/DataFolder.h"
#include "data/Settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tandrel-mkdb <program folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const Settings settings(folder);
    if (!settings.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(settings.problem()));
        return 1;
    }
    QString error;
    if (!DataFolder::makeMissingDatabases(folder, settings.mainPassword(), settings.lookupPassword(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
