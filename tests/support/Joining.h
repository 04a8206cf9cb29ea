#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

// The glyph runs `text` is drawn with in `font`, laid out on one line.
QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font);

// Whether `text` drawn in `font` takes the joined forms of its letters (as
// Arabic must) rather than each letter's form alone; false where no font
// here draws those letters at all, which `drawable` then tells.
bool drawnJoined(const QString &text, const QFont &font, bool *drawable = nullptr);
