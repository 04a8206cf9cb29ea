#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures (SVG files among its resources), drawn with Qt
// SVG at the size they are shown and the screen's pixel ratio. Drawn here
// rather than by Qt's picture plugins: loading those costs every start and
// the first opening of each view.
namespace Pictures {

// `file` at `size`, or at its own size when none is given.
QPixmap pixmap(const QString &file, const QSize &size = {});
// `file` as an icon, drawn at whatever size it is shown (greyed where the
// style greys icons).
QIcon icon(const QString &file);

} // namespace Pictures
