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

} // namespace Libpq
