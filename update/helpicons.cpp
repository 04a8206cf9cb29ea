/*
 * Draws the toolbar icons and the About picture with QPainter when asked, so each call returns a
 * newly painted image. The two stop icons share one octagon and differ in colour, and the two
 * arrows share one outline that is mirrored for Forward. The drawing functions start from a
 * transparent pixmap.
 */
#include "helpicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace HelpIcons {

namespace {

// The points of the icons are written for a 24 by 24 square, so changing this number alone would
// not scale them.
constexpr int IconSize = 24;

QPixmap blankPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined contents, so it must be cleared before shapes that leave part of
    // it uncovered are drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon octagon(const QColor &fill)
{
    QPixmap pixmap = blankPixmap(IconSize, IconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF shape({{8, 2}, {16, 2}, {22, 8}, {22, 16}, {16, 22}, {8, 22}, {2, 16}, {2, 8}});
    painter.setPen(QPen(fill.darker(150), 1.5));
    painter.setBrush(fill);
    painter.drawPolygon(shape);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawLine(QPointF(8, 8), QPointF(16, 16));
    painter.drawLine(QPointF(16, 8), QPointF(8, 16));
    return QIcon(pixmap);
}

QIcon arrow(bool pointsLeft)
{
    QPixmap pixmap = blankPixmap(IconSize, IconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape({{3, 12}, {12, 3}, {12, 8}, {21, 8}, {21, 16}, {12, 16}, {12, 21}});
    // The outline points left; x becomes 24 - x for the other direction, so the tip moves from 3
    // to 21 and the tail from 21 to 3.
    if (!pointsLeft) {
        for (QPointF &point : shape)
            point.setX(IconSize - point.x());
    }
    painter.setPen(QPen(QColor(0x1d, 0x5f, 0x2e), 1.5));
    painter.setBrush(QColor(0x3c, 0xa5, 0x5c));
    painter.drawPolygon(shape);
    return QIcon(pixmap);
}

} // namespace

QIcon stopIdle()
{
    return octagon(QColor(0x9e, 0x9e, 0x9e));
}

QIcon stopLoading()
{
    return octagon(QColor(0xd3, 0x2f, 0x2f));
}

QIcon refresh()
{
    QPixmap pixmap = blankPixmap(IconSize, IconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2e, 0x7d, 0x32);
    painter.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and run counter-clockwise: from the top through left
    // and bottom to the right, leaving the upper right quarter open.
    painter.drawArc(QRectF(4, 4, 16, 16), 90 * 16, 270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    // The arrowhead sits on the arc's upper end at (12, 4) and points into the gap.
    painter.drawPolygon(QPolygonF({{12, 0}, {18, 4}, {12, 8}}));
    return QIcon(pixmap);
}

QIcon back()
{
    return arrow(true);
}

QIcon forward()
{
    return arrow(false);
}

QPixmap aboutPicture()
{
    QPixmap pixmap = blankPixmap(64, 64);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1e, 0x88, 0xe5));
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(18, 14, 28, 36), 3, 3);
    painter.setPen(QPen(QColor(0x1e, 0x88, 0xe5), 2));
    // Gives four text lines, at y = 22, 28, 34 and 40.
    for (int y = 22; y <= 40; y += 6)
        painter.drawLine(QPointF(23, y), QPointF(41, y));
    return pixmap;
}

} // namespace HelpIcons
