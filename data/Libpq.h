#pragma once

#include <postgresql/libpq-fe.h>

// The few calls the program makes into PostgreSQL's client library itself
// (Qt's driver does the rest). The library is looked up on the first call
// rather than linked: a desk that works on local files never loads it, nor
// the many libraries it needs. On the server backend Qt's PostgreSQL driver
// has already brought it in by then.
namespace Libpq {

// PQstatus; CONNECTION_BAD when the library cannot be found.
ConnStatusType status(const PGconn *conn);
// PQpingParams; PQPING_NO_ATTEMPT when the library cannot be found.
PGPing pingParams(const char *const *keywords, const char *const *values, int expandDbname);
// PQconndefaults, to be given back to conninfoFree(); nullptr when the
// library cannot be found.
PQconninfoOption *conndefaults();
void conninfoFree(PQconninfoOption *options);
// PQerrorMessage; empty when the library cannot be found.
const char *errorMessage(const PGconn *conn);

// Running a statement with its values sent as text, and reading its result
// as text; nullptr (no result) when the library cannot be found.
PGresult *execParams(PGconn *conn, const char *command, int nParams, const char *const *paramValues);
ExecStatusType resultStatus(const PGresult *result);
const char *resultErrorMessage(const PGresult *result);
const char *resultErrorField(const PGresult *result, int fieldcode);
int ntuples(const PGresult *result);
const char *getvalue(const PGresult *result, int row, int column);
void clear(PGresult *result);

} // namespace Libpq
