/*
 * Compares the glyphs a laid-out text is drawn with to those the font's character map gives, so
 * that contextual shaping shows as a difference.
 */
#include "Joining.h"

#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

bool drawnJoined(const QString &text, const QFont &font, bool *drawable)
{
    for (const QGlyphRun &run : glyphRunsOf(text, font)) {
        const QRawFont raw = run.rawFont();
        // Font fallback may split the text into runs; the first whose font has the first letter
        // decides alone.
        if (!raw.supportsCharacter(text.at(0)))
            continue;
        QList<quint32> drawn = run.glyphIndexes();
        // The forms the letters have alone, from the font's character map.
        QList<quint32> alone = raw.glyphIndexesForString(text);
        // Glyphs may come in visual order, so both lists are sorted and compared without regard to
        // position.
        std::sort(drawn.begin(), drawn.end());
        std::sort(alone.begin(), alone.end());
        if (drawable)
            *drawable = true;
        return drawn != alone;
    }
    if (drawable)
        *drawable = false;
    return false;
}
