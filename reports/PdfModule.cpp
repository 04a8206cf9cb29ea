#include "reports/PdfModule.h"

#include "core/ModuleLoader.h"

namespace PdfModule {

namespace {

ModuleLoader::Lazy &module()
{
    static ModuleLoader::Lazy value("tandrel-pdf", EntryPoint, Version);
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

} // namespace PdfModule
