// The benchmark: the real data module and windows on a program folder at
// scale, each step timed beside SQLite itself running that step's statements
// on the same file in the same process. Prints a Markdown table, writes JSON.
//
//   tandrel-bench [--data DIR] [--size bench|demo] [--json FILE] [--only TEXT]
#include "bench/BenchSteps.h"
#include "bench/DataGenerator.h"

#include "data/Settings.h"
#include "data/TData_in.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

namespace {

bool prepareFolder(const QString &folder, const QString &size)
{
    // A folder that holds databases already is measured as it is.
    if (QFile::exists(TData_in::mainFile(folder)))
        return true;
    std::fprintf(stderr, "Generating the %s data in %s (once)...\n", qPrintable(size), qPrintable(folder));
    QDir().mkpath(folder);
    const Settings settings(folder);
    DataGenerator generator(folder, settings.mainPassword(), settings.lookupPassword(), 20081130);
    QString error;
    const DataGenerator::Sizes sizes = size == QLatin1String("demo") ? DataGenerator::demoSizes() : DataGenerator::benchSizes();
    if (!generator.fill(sizes, &error, [](const QString &s) { std::fprintf(stderr, "  %s\n", qPrintable(s)); })) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

void markFirstRunDone(const QString &folder)
{
    // The quick-start guide would stop the start-up measure.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-flag"));
    db.setDatabaseName(TData_in::mainFile(folder));
    if (db.open())
        QSqlQuery(db).exec(QStringLiteral("update ptp1 set watts='1'"));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-flag"));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption data(QStringLiteral("data"),
                            QStringLiteral("program folder to measure; made with generated data when it has none "
                                           "(default: build/benchdata-<size>)"),
                            QStringLiteral("dir"));
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("bench (default) or demo"), QStringLiteral("name"),
                            QStringLiteral("bench"));
    QCommandLineOption json(QStringLiteral("json"), QStringLiteral("where the results go as JSON"), QStringLiteral("file"),
                            QStringLiteral(TANDREL_BUILD_DIR "/bench-results.json"));
    QCommandLineOption only(QStringLiteral("only"), QStringLiteral("measure only the steps whose name contains this text"),
                            QStringLiteral("text"));
    parser.addOptions({data, size, json, only});
    parser.process(app);

    const QString folder = QDir(parser.isSet(data) ? parser.value(data)
                                                   : QStringLiteral(TANDREL_BUILD_DIR "/benchdata-") + parser.value(size))
                               .absolutePath();
    if (!prepareFolder(folder, parser.value(size)))
        return 1;
    markFirstRunDone(folder);

    BenchSteps steps(folder, parser.value(only));
    if (!steps.run())
        return 1;
    std::printf("%s", qPrintable(steps.markdown()));
    steps.writeJson(parser.value(json));
    return steps.allTargetsMet() ? 0 : 3;
}
