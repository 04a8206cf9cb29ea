#include "data/Libpq.h"

#include <dlfcn.h>

namespace Libpq {

namespace {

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
    return call ? call() : nullptr;
}

void conninfoFree(PQconninfoOption *options)
{
    static const auto call = resolve(&PQconninfoFree, "PQconninfoFree");
    if (call && options)
        call(options);
}

} // namespace Libpq
