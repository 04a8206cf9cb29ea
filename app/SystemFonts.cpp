#include "app/SystemFonts.h"

#ifdef TANDREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace SystemFonts {

void load()
{
#ifdef TANDREL_HAVE_FONTCONFIG
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    // The configuration file and what it includes, then the fonts of the
    // folders it names (from fontconfig's caches).
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);  // takes a reference of its own
    FcConfigDestroy(config);
#endif
}

} // namespace SystemFonts
