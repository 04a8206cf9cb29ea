// The benchmark: the real data module and windows on a program folder at
// scale, each step timed beside the database itself running that step's
// statements in the same process. Prints a Markdown table, writes JSON.
//
//   tandrel-bench [--data DIR] [--size bench|demo] [--json FILE] [--only PATTERN] [--server]
//
// --server copies the folder's data onto the PostgreSQL server named by
// TANDREL_TEST_PG_HOST, _PORT and _USER (as scripts/testserver.sh starts one)
// and measures a program folder whose settings choose that server.
#include "bench/BenchSteps.h"
#include "bench/DataGenerator.h"

#include "data/Server.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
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

// Runs tandrel-server with `arguments`; false (with its output shown) when it fails.
bool serverTool(const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(TANDREL_BUILD_DIR "/tandrel-server"), arguments);
    const bool ok = tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    std::fprintf(stderr, "  tandrel-server %s: %.1f s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                 timer.elapsed() / 1000.0);
    return ok;
}

// Runs `statements` on the server's `postgres` database as the test server's
// own user; false (with the reason shown) when one fails.
bool runAsAdmin(const Server::Address &address, const QStringList &statements)
{
    const QString admin = QStringLiteral("bench-admin");
    QString error;
    bool done = Server::open(admin, address, QStringLiteral("public"), &error);
    if (done) {
        QSqlQuery q(QSqlDatabase::database(admin, false));
        for (const QString &sql : statements) {
            if (!q.exec(sql)) {
                error = q.lastError().text();
                done = false;
                break;
            }
        }
        q = QSqlQuery();
        QSqlDatabase::database(admin, false).close();
    }
    QSqlDatabase::removeDatabase(admin);
    if (!done)
        std::fprintf(stderr, "error: %s\n", qPrintable(error));
    return done;
}

// A program folder beside `filesFolder` whose settings choose the server,
// with the files' data copied onto it. Empty on failure.
QString copyOntoServer(const QString &filesFolder)
{
    Server::Address address;
    address.host = qEnvironmentVariable("TANDREL_TEST_PG_HOST");
    address.port = qEnvironmentVariableIntValue("TANDREL_TEST_PG_PORT");
    address.user = qEnvironmentVariable("TANDREL_TEST_PG_USER");
    if (address.host.isEmpty() || address.port == 0) {
        std::fprintf(stderr, "error: no server: run bench/run --server, which starts one\n");
        return {};
    }
    address.database = QStringLiteral("postgres");
    if (!runAsAdmin(address, {QStringLiteral("drop database if exists tandrel_bench"),
                              QStringLiteral("create database tandrel_bench")}))
        return {};
    const QString folder = filesFolder + QStringLiteral("-server");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(Settings::fileName(filesFolder), Settings::fileName(folder));
    {
        QSettings ini(Settings::fileName(folder), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/backend"), QStringLiteral("postgresql"));
        ini.setValue(QStringLiteral("postgresql/host"), address.host);
        ini.setValue(QStringLiteral("postgresql/port"), address.port);
        ini.setValue(QStringLiteral("postgresql/database"), QStringLiteral("tandrel_bench"));
        ini.setValue(QStringLiteral("postgresql/user"), address.user);
    }
    std::fprintf(stderr, "Copying %s onto the server...\n", qPrintable(filesFolder));
    const QString settings = QStringLiteral("--settings=") + Settings::fileName(folder);
    if (!serverTool({settings, QStringLiteral("create-schema")})
        || !serverTool({settings, QStringLiteral("copy-sqlite"), filesFolder}))
        return {};
    // The copy leaves gigabytes for the server to write out of its memory:
    // the measures begin once it has, not while it does.
    QElapsedTimer timer;
    timer.start();
    if (!runAsAdmin(address, {QStringLiteral("checkpoint")}))
        return {};
    std::fprintf(stderr, "  checkpoint: %.1f s\n", timer.elapsed() / 1000.0);
    return folder;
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
    QCommandLineOption json(QStringLiteral("json"),
                            QStringLiteral("where the results go as JSON (default: build/bench-results.json, "
                                           "build/bench-results-server.json with --server)"),
                            QStringLiteral("file"));
    QCommandLineOption only(QStringLiteral("only"), QStringLiteral("measure only the steps whose name matches this regular expression "
                                           "(the others are not run)"),
                            QStringLiteral("pattern"));
    QCommandLineOption server(QStringLiteral("server"),
                              QStringLiteral("measure the data copied onto the PostgreSQL server that "
                                             "TANDREL_TEST_PG_HOST, _PORT and _USER name"));
    parser.addOptions({data, size, json, only, server});
    parser.process(app);

    const QString folder = QDir(parser.isSet(data) ? parser.value(data)
                                                   : QStringLiteral(TANDREL_BUILD_DIR "/benchdata-") + parser.value(size))
                               .absolutePath();
    if (!prepareFolder(folder, parser.value(size)))
        return 1;
    markFirstRunDone(folder);

    QString measured = folder;
    QString filesFolder;
    if (parser.isSet(server)) {
        measured = copyOntoServer(folder);
        if (measured.isEmpty())
            return 1;
        filesFolder = folder;
    }
    if (!QRegularExpression(parser.value(only)).isValid()) {
        std::fprintf(stderr, "--only: not a regular expression: %s\n", qPrintable(parser.value(only)));
        return 1;
    }
    BenchSteps steps(measured, parser.value(only), filesFolder);
    if (!steps.run())
        return 1;
    std::printf("%s", qPrintable(steps.markdown()));
    steps.writeJson(parser.isSet(json) ? parser.value(json)
                    : parser.isSet(server) ? QStringLiteral(TANDREL_BUILD_DIR "/bench-results-server.json")
                                           : QStringLiteral(TANDREL_BUILD_DIR "/bench-results.json"));
    return steps.allTargetsMet() ? 0 : 3;
}
