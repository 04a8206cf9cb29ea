#pragma once

#include "data/Server.h"

#include <QString>

// The PostgreSQL server the tests run against when TANDREL_TEST_BACKEND is
// "postgresql" (./test starts a throw-away one and sets TANDREL_TEST_PG_HOST,
// _PORT and _USER; the password comes from the password file). Each test
// program has a database of its own, made on first use and dropped at exit,
// so test programs running side by side never meet.
namespace TestServer {

// True when this test program runs against the server.
bool active();

// This program's own database on the server.
Server::Address address();

// Drops the two schemas of this program's database, leaving it empty.
bool dropSchemas(QString *error);
// Drops and creates the two schemas afresh, with the initial contents.
bool resetSchemas(QString *error);

// Ends every connection to this program's database but the caller's, as an
// administrator (or a restarting server) does.
bool cutConnections(QString *error);
// Lets new connections to this program's database in, or refuses them all.
bool allowConnections(bool allow, QString *error);

// Writes the server choice into the settings file of a program folder.
void chooseServer(const QString &programFolder);

} // namespace TestServer

// First line of a case that opens no database, in a program whose other cases
// do: the run against the server skips it, the run on SQLite files covers it.
#define SKIP_IN_SERVER_RUN()                                                              \
    do {                                                                                  \
        if (TestServer::active())                                                         \
            QSKIP("opens no database: it runs once, in the run on SQLite files");         \
    } while (false)
