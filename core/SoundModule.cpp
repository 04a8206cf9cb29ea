/*
 * Passes one module name to ModuleLoader for both the file name and the load, then casts the
 * loaded object to Player.
 */
#include "core/SoundModule.h"

#include "core/ModuleLoader.h"

namespace SoundModule {

QString fileName()
{
    return ModuleLoader::fileName(QStringLiteral("tandrel-sound"));
}

Player *load(const QString &folder, QString *error)
{
    return qobject_cast<Player *>(
        ModuleLoader::load(folder, QStringLiteral("tandrel-sound"), qobject_interface_iid<Player *>(), error));
}

} // namespace SoundModule
