#include "widgets/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace Pictures {

QPixmap pixmap(const QString &file, const QSize &size)
{
    QSvgRenderer svg(file);
    const QSize shown = size.isValid() ? size : svg.defaultSize();
    if (!svg.isValid() || shown.isEmpty())
        return {};
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap picture(shown * ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        svg.render(&painter);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QIcon icon(const QString &file, const QSize &size)
{
    return QIcon(pixmap(file, size));
}

} // namespace Pictures
