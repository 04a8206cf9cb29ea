#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures (SVG files among its resources), drawn once at
// the size they are shown for the screen's pixel ratio. Drawn here rather
// than by Qt's picture plugins, which would otherwise be loaded at start.
namespace Pictures {

// `file` at `size`, or at its own size when none is given.
QPixmap pixmap(const QString &file, const QSize &size = {});
QIcon icon(const QString &file, const QSize &size);

} // namespace Pictures
