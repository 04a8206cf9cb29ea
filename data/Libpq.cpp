/*
 * Forwards each call to a function looked up by name in the client library at run time. Every
 * wrapper keeps its looked-up pointer in a static of its own, so the search happens once per
 * function. When nothing was found, the wrapper returns a value that reads as failure or as no
 * data, so callers need no separate test for a missing library.
 */
#include "data/Libpq.h"

#include <dlfcn.h>

namespace Libpq {

namespace {

// The library is tried once: a failed load is remembered too and not tried again. The handle is
// never closed, which keeps the looked-up pointers valid.
void *library()
{
    static void *const handle = dlopen("libpq.so.5", RTLD_LAZY);
    return handle;
}

// The library's own function `name`, of the type of the declaration passed;
// nullptr when the library or the function cannot be found.
template <typename Function>
Function *resolve(Function *, const char *name)
{
    void *handle = library();
    return handle ? reinterpret_cast<Function *>(dlsym(handle, name)) : nullptr;
}

} // namespace

ConnStatusType status(const PGconn *conn)
{
    static const auto call = resolve(&PQstatus, "PQstatus");
    return call ? call(conn) : CONNECTION_BAD;
}

PGPing pingParams(const char *const *keywords, const char *const *values, int expandDbname)
{
    static const auto call = resolve(&PQpingParams, "PQpingParams");
    return call ? call(keywords, values, expandDbname) : PQPING_NO_ATTEMPT;
}

PQconninfoOption *conndefaults()
{
    static const auto call = resolve(&PQconndefaults, "PQconndefaults");
    // The library itself also returns nullptr here when memory runs out.
    return call ? call() : nullptr;
}

void conninfoFree(PQconninfoOption *options)
{
    static const auto call = resolve(&PQconninfoFree, "PQconninfoFree");
    if (call && options)
        call(options);
}

const char *errorMessage(const PGconn *conn)
{
    static const auto call = resolve(&PQerrorMessage, "PQerrorMessage");
    return call ? call(conn) : "";
}

PGresult *execParams(PGconn *conn, const char *command, int nParams, const char *const *paramValues)
{
    static const auto call = resolve(&PQexecParams, "PQexecParams");
    // Without types the server infers them, and without formats every value is text, so lengths
    // are not needed. The final 0 asks for the result as text. A null entry in paramValues is sent
    // as SQL null.
    return call ? call(conn, command, nParams, nullptr, paramValues, nullptr, nullptr, 0) : nullptr;
}

ExecStatusType resultStatus(const PGresult *result)
{
    static const auto call = resolve(&PQresultStatus, "PQresultStatus");
    return call ? call(result) : PGRES_FATAL_ERROR;
}

const char *resultErrorMessage(const PGresult *result)
{
    static const auto call = resolve(&PQresultErrorMessage, "PQresultErrorMessage");
    return call ? call(result) : "";
}

const char *resultErrorField(const PGresult *result, int fieldcode)
{
    static const auto call = resolve(&PQresultErrorField, "PQresultErrorField");
    // Also nullptr when the result does not carry the field, so callers must test for it.
    return call ? call(result, fieldcode) : nullptr;
}

int ntuples(const PGresult *result)
{
    static const auto call = resolve(&PQntuples, "PQntuples");
    return call ? call(result) : 0;
}

const char *getvalue(const PGresult *result, int row, int column)
{
    static const auto call = resolve(&PQgetvalue, "PQgetvalue");
    // SQL null reads as an empty string here and cannot be told from empty text.
    return call ? call(result, row, column) : "";
}

void clear(PGresult *result)
{
    static const auto call = resolve(&PQclear, "PQclear");
    if (call && result)
        call(result);
}

} // namespace Libpq
