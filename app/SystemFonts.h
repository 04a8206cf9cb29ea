#pragma once

#include <QStringList>

// The system's font configuration, loaded for the whole program before the
// first text is measured.
namespace SystemFonts {

// fontconfig's own start-up also reads every configuration template that is
// not in use (some 40 files, for its listing tools), a good part of the font
// set-up of each start. This loads the configuration in use, the same files
// in the same order, and hands it to everything that draws text. Where it
// cannot (no fontconfig, no configuration file), fontconfig loads its own as
// usual.
void load();

// The families the program's Chinese text is drawn with, for the desktop's
// interface family `family`: that family as a desktop set to Chinese picks it
// (where the desktop names a generic family, the Chinese typeface it stands
// for), then the Chinese sans-serif typeface for the characters it lacks.
// Whatever the locale, Chinese is then drawn with Simplified Chinese letter
// forms rather than with the first CJK typeface found (often the Japanese
// one). Empty where fonts are not matched by fontconfig.
QStringList chineseFamilies(const QString &family);

} // namespace SystemFonts
