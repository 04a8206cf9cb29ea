/*
 * Paints five ten-cornered star paths side by side into a transparent pixmap. With `gold` at 0 or
 * below all are grey, at 5 or above all are gold.
 */
#include "widgets/StarRow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

QPixmap starRow(int gold, int starSize)
{
    const int gap = 2;
    // Drawn at the screen's pixel density, so the stars stay sharp.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(5 * starSize + 4 * gap, starSize) * ratio);
    // Set before the painter opens, so the drawing below works in logical units: size 16 gives 88
    // x 16, held in 176 x 32 pixels at ratio 2.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        // A star reaches less far below its centre than above it, so the centre sits 5% lower to
        // look balanced.
        const QPointF centre(i * (starSize + gap) + starSize / 2.0, starSize / 2.0 + starSize * 0.05);
        const qreal outer = starSize * 0.5;
        const qreal inner = outer * 0.42;
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const qreal r = k % 2 ? inner : outer;
            // Corners lie 36 degrees apart, alternating outer and inner radius; -90 points up
            // because y grows downwards.
            const qreal angle = qDegreesToRadians(-90.0 + k * 36.0);
            const QPointF point(centre.x() + r * qCos(angle), centre.y() + r * qSin(angle));
            k ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        const bool isGold = i < gold;
        p.setPen(QPen(isGold ? QColor(0xb8, 0x86, 0x0b) : QColor(0x90, 0x90, 0x90), 1));
        p.setBrush(isGold ? QColor(0xff, 0xc8, 0x1e) : QColor(0xd0, 0xd0, 0xd0));
        p.drawPath(star);
    }
    return pixmap;
}
