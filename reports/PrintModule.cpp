#include "reports/PrintModule.h"

#include "core/ModuleLoader.h"

namespace PrintModule {

namespace {

ModuleLoader::Lazy &module()
{
    static ModuleLoader::Lazy value("tandrel-print", EntryPoint, Version);
    return value;
}

} // namespace

void setFolder(const QString &folder)
{
    module().setFolder(folder);
}

const Functions *functions(QString *error)
{
    return static_cast<const Functions *>(module().table(error));
}

} // namespace PrintModule
