// Prepares a PostgreSQL server for a sales office: makes the schemas on an
// empty database, moves a program folder's SQLite files onto it, or checks
// that the desktops can start on it. The password comes from PGPASSWORD or the
// password file (PGPASSFILE, ~/.pgpass), never from the command line.
#include "data/Schema.h"
#include "data/Server.h"
#include "data/ServerCopy.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <cstdio>

namespace {

// Text goes out in the encoding of the user's locale, which is what a terminal expects, and gets
// its line end here.
void print(FILE *to, const QString &text)
{
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
}

// Returns the exit code as well, so a command can end with "return fail(...)". 1 means the work
// failed; main() keeps 2 for a wrong command line.
int fail(const QString &text)
{
    print(stderr, QStringLiteral("tandrel-server: ") + text);
    return 1;
}

// Works only on a database that has none of the program's tables. Both schemas are looked at
// before anything is made, so a refusal over the second one cannot leave the first half done.
int createSchema(QSqlDatabase &db, const Server::Address &address)
{
    for (const QLatin1String schema : {QLatin1String(Server::MainSchema), QLatin1String(Server::LookupSchema)}) {
        const QStringList missing = Server::missingTables(db, schema);
        const QStringList all = schema == QLatin1String(Server::MainSchema) ? Schema::mainTableNames() : Schema::lookupTableNames();
        // Equal counts mean that no table is there yet. If a schema should have 10 tables and 9
        // are missing, one exists already and the command refuses.
        if (missing.size() != all.size())
            return fail(QStringLiteral("%1 already holds the schema %2; nothing was changed").arg(address.shown(), schema));
    }
    QString error;
    if (!Schema::createOnServer(db, &error))
        return fail(QStringLiteral("%1: %2; nothing was changed").arg(address.shown(), error));
    print(stdout, QStringLiteral("Made the schemas %1 and %2 on %3.")
                      .arg(QLatin1String(Server::MainSchema), QLatin1String(Server::LookupSchema), address.shown()));
    return 0;
}

// Prints what was copied, table by table, then vacuums. Once copy() has succeeded the command ends
// with 0, whatever the vacuum does.
int copySqlite(QSqlDatabase &db, const Server::Address &address, const QString &folder)
{
    QList<ServerCopy::TableCount> counts;
    QString error;
    // The closing words "every count matches" rest on copy() failing when counts differ: the code
    // below prints both numbers but does not compare them.
    if (!ServerCopy::copy(folder, db, &counts, &error))
        return fail(QStringLiteral("%1: %2; nothing was copied").arg(address.shown(), error));
    qint64 total = 0;
    // A negative width aligns to the left and a positive one to the right. The rows below use the
    // same widths, 16 and 10, so the columns stand under their headings.
    print(stdout, QStringLiteral("%1 %2 %3").arg(QStringLiteral("table"), -16).arg(QStringLiteral("read"), 10).arg(QStringLiteral("written"), 10));
    for (const ServerCopy::TableCount &c : counts) {
        print(stdout, QStringLiteral("%1 %2 %3").arg(c.table, -16).arg(c.read, 10).arg(c.written, 10));
        total += c.read;
    }
    print(stdout, QStringLiteral("Copied %1 rows of %2 onto %3; every count matches.")
                      .arg(total).arg(QFileInfo(folder).absoluteFilePath(), address.shown()));
    if (!ServerCopy::vacuum(db, &error)) {
        // The rows are there; only reading them is slower until the server's
        // own vacuum has been through the tables.
        print(stderr, QStringLiteral("%1: vacuum after the copy failed: %2; the data is complete, and lists read faster "
                                     "once \"vacuum\" has run on the tables").arg(address.shown(), error));
        // Still a success: a script that took this for a failed copy might run the copy again over
        // complete data.
        return 0;
    }
    print(stdout, QStringLiteral("Vacuumed the copied tables."));
    return 0;
}

// Opens the data through TData_in instead of asking for tables one by one, so the answer comes
// from the same class that holds the program's record sets.
int check(const Server::Address &address)
{
    TData_in data(address);
    QString error;
    if (!data.open(&error))
        return fail(error);
    print(stdout, QStringLiteral("%1 is ready: both schemas hold every table.").arg(address.shown()));
    return 0;
}

} // namespace

// Settles the address first, from the settings file and then from the options, and only then looks
// at the command. Exit codes are 0 for success, 1 for a failure and 2 for a wrong command line.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prepares a PostgreSQL server for Tandrel CRM.\n\n"
        "Commands:\n"
        "  create-schema             make both schemas on an empty database\n"
        "  copy-sqlite <folder>      copy the folder's Data/Main_data.db and Data/C_data.db onto the server\n"
        "  check                     check that the program can start on the server\n\n"
        "The server is the one in the settings file given by --settings, changed by the other options.\n"
        "The password comes from PGPASSWORD or the password file (PGPASSFILE, ~/.pgpass)."));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("a program's tandrelcrm.ini"), QStringLiteral("file"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("server host name, address or socket folder, or several separated by commas (default: PGHOST)"), QStringLiteral("host"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("server port (default: PGPORT or 5432)"), QStringLiteral("port"));
    const QCommandLineOption databaseOption(QStringLiteral("dbname"), QStringLiteral("database name"), QStringLiteral("name"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("user name"), QStringLiteral("user"));
    parser.addOptions({settingsOption, hostOption, portOption, databaseOption, userOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create-schema, copy-sqlite <folder> or check"));
    // process() answers --help and unknown options itself and ends the program, so the code below
    // sees only options it knows.
    parser.process(app);

    Server::Address address;
    if (parser.isSet(settingsOption)) {
        const QFileInfo file(parser.value(settingsOption));
        if (!file.isFile())
            return fail(QStringLiteral("%1: no such settings file").arg(file.filePath()));
        // Settings takes the folder, not the file: for /srv/crm/tandrelcrm.ini it is given
        // /srv/crm. That is why the file itself is checked above.
        const Settings settings(file.absolutePath());
        if (!settings.problem().isEmpty())
            return fail(settings.problem());
        address = settings.server();
    }
    // Each option is asked for with isSet(), so one that was not given leaves the value from the
    // settings file, or the address's default, in place.
    if (parser.isSet(hostOption))
        address.host = parser.value(hostOption);
    if (parser.isSet(portOption)) {
        bool ok = false;
        address.port = parser.value(portOption).toInt(&ok);
        // toInt() gives 0 for text such as "abc"; -1 keeps a mistyped port apart from a real 0.
        if (!ok)
            address.port = -1;
    }
    if (parser.isSet(databaseOption))
        address.database = parser.value(databaseOption);
    if (parser.isSet(userOption))
        address.user = parser.value(userOption);

    const QStringList args = parser.positionalArguments();
    // value(0) gives an empty string when there are no arguments, where args[0] would be out of
    // range. The empty command then leads to the help text.
    const QString command = args.value(0);
    // The argument count belongs to the test: "copy-sqlite" without a folder gets the help text,
    // and args[1] is sure to exist further down.
    const bool known = (command == QLatin1String("create-schema") && args.size() == 1)
                       || (command == QLatin1String("copy-sqlite") && args.size() == 2)
                       || (command == QLatin1String("check") && args.size() == 1);
    if (!known) {
        print(stderr, parser.helpText());
        return 2;
    }
    // Handled before the connection below is opened, since check() makes its own from the address.
    if (command == QLatin1String("check"))
        return check(address);

    const QString connection = QStringLiteral("tandrel-server");
    QString error;
    if (!Server::open(connection, address, QStringLiteral("public"), &error))
        return fail(error);
    int result = 0;
    {
        // The block ends the life of db before removeDatabase(), which must not run while a
        // QSqlDatabase for that connection still exists. The result is declared outside so that it
        // outlives the block. The false asks for the connection as it is, without opening it
        // again.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        // Only two commands can get this far, so whatever is not create-schema is copy-sqlite.
        result = command == QLatin1String("create-schema") ? createSchema(db, address)
                                                           : copySqlite(db, address, args[1]);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}
