/*
 * Gives access to the printing module's interface through one lazy loader shared by the whole
 * process, which both setFolder() and printing() go through.
 */
#include "reports/PrintModule.h"

#include "core/ModuleLoader.h"

namespace PrintModule {

namespace {

ModuleLoader::Lazy &module()
{
    static ModuleLoader::Lazy value("tandrel-print", qobject_interface_iid<Printing *>());
    return value;
}

} // namespace

void setFolder(const QString &folder)
{
    module().setFolder(folder);
}

const Printing *printing(QString *error)
{
    return qobject_cast<Printing *>(module().instance(error));
}

} // namespace PrintModule
