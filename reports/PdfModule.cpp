#include "reports/PdfModule.h"

#include "app/ModuleLoader.h"

#include <QCoreApplication>

namespace PdfModule {

namespace {

struct Loaded {
    QString folder;  // empty: the program's own
    bool tried = false;
    const Functions *functions = nullptr;
    QString error;
};

Loaded &loaded()
{
    static Loaded value;
    return value;
}

} // namespace

void setFolder(const QString &folder)
{
    loaded() = Loaded{folder, false, nullptr, {}};
}

const Functions *functions(QString *error)
{
    Loaded &m = loaded();
    if (!m.tried) {
        m.tried = true;
        const QString folder = m.folder.isEmpty() ? QCoreApplication::applicationDirPath() : m.folder;
        m.functions = static_cast<const Functions *>(
            ModuleLoader::load(folder, QStringLiteral("tandrel-pdf"), EntryPoint, Version, &m.error));
    }
    if (!m.functions && error)
        *error = m.error;
    return m.functions;
}

} // namespace PdfModule
