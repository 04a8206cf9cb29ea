#pragma once

#include <QFont>
#include <QStringView>

// OpenType shaping (joined letters, marks placed on their bases) costs a good
// part of drawing text, and the scripts most text here is written in read the
// same without it: Chinese, Japanese kana, Latin, Greek, Cyrillic, digits and
// punctuation. Arabic, Indic, Thai and the like need it to be legible.
namespace Shaping {

// Whether `text` has a character that is drawn wrongly without shaping.
bool needed(QStringView text);

// `font`, drawing without shaping the scripts that read the same without it.
QFont spared(QFont font);

} // namespace Shaping
