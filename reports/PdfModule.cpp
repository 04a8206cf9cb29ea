/*
 * Holds one loader for the PDF module, made on first use and shared by setFolder and writer, which
 * casts the loaded object to Writer or yields null.
 */
#include "reports/PdfModule.h"

#include "core/ModuleLoader.h"

namespace PdfModule {

namespace {

ModuleLoader::Lazy &module()
{
    static ModuleLoader::Lazy value("tandrel-pdf", qobject_interface_iid<Writer *>());
    return value;
}

} // namespace

void setFolder(const QString &folder)
{
    module().setFolder(folder);
}

const Writer *writer(QString *error)
{
    return qobject_cast<Writer *>(module().instance(error));
}

} // namespace PdfModule
