#include "core/SoundModule.h"

#include "core/ModuleLoader.h"

namespace SoundModule {

QString fileName()
{
    return ModuleLoader::fileName(QStringLiteral("tandrel-sound"));
}

const Functions *load(const QString &folder, QString *error)
{
    return static_cast<const Functions *>(
        ModuleLoader::load(folder, QStringLiteral("tandrel-sound"), EntryPoint, Version, error));
}

} // namespace SoundModule
