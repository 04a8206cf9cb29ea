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

#ifdef TANDREL_HAVE_FONTCONFIG
namespace {

// The family fontconfig draws `family` with for Chinese text.
QString chineseMatch(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *font = FcFontMatch(nullptr, pattern, &result);
    QString found;
    FcChar8 *matched = nullptr;
    if (font && FcPatternGetString(font, FC_FAMILY, 0, &matched) == FcResultMatch)
        found = QString::fromUtf8(reinterpret_cast<const char *>(matched));
    if (font)
        FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace
#endif

QStringList chineseFamilies(const QString &family)
{
#ifdef TANDREL_HAVE_FONTCONFIG
    const QString interface = chineseMatch(family);
    const QString chinese = chineseMatch(QStringLiteral("sans-serif"));
    QStringList families;
    for (const QString &f : {interface, chinese}) {
        if (!f.isEmpty() && !families.contains(f))
            families << f;
    }
    return families;
#else
    Q_UNUSED(family);
    return {};
#endif
}

} // namespace SystemFonts
