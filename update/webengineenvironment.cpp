/*
 * Adjusts the process environment ahead of Qt WebEngine's start: a variable is written only while
 * it is unset, and the sandbox one only for a root run.
 */
#include "webengineenvironment.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace WebEngineEnvironment {

bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

void prepare(bool asRoot)
{
    if (asRoot && !qEnvironmentVariableIsSet(SandboxVariable))
        qputenv(SandboxVariable, QByteArrayLiteral("1"));
    if (!qEnvironmentVariableIsSet(ChromiumFlagsVariable))
        qputenv(ChromiumFlagsVariable, QByteArray(SoftwareRenderingFlags));
}

} // namespace WebEngineEnvironment
