/*
 * Tells whether a text contains a script outside a short list that reads well unshaped, and makes
 * a font that skips shaping for the rest. One script off the list is enough to answer yes; an
 * empty text answers no.
 */
#include "widgets/Shaping.h"

namespace Shaping {

bool needed(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // Characters beyond U+FFFF take two units, and half a pair has no script of its own.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::script(code)) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
            break;
        default:
            return true;
        }
    }
    return false;
}

QFont spared(QFont font)
{
    // Adds the flag to the strategy the font already has instead of replacing it.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

} // namespace Shaping
