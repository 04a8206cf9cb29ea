/*
 * Renders SVG files to pixmaps, either once for a given size or through an icon engine that draws
 * on demand. Both ways end in drawn(); the engine also keeps its results, so repeated painting at
 * one size and mode renders only once.
 */
#include "widgets/Pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace Pictures {

namespace {

QPixmap drawn(QSvgRenderer &svg, const QSize &size, qreal ratio)
{
    QPixmap picture(size * ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        svg.render(&painter);
    }
    // Set after drawing, so that the SVG fills the real pixels: 16x16 at ratio 1.5 is drawn on
    // 24x24 pixels and then shown as 16x16.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// An icon drawn from its SVG file at each size asked for, once per size and
// mode.
class SvgIcon : public QIconEngine {
public:
    explicit SvgIcon(const QString &file)
        : m_file(file)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qreal(1);
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    // In device pixels; QIcon sets the pixel ratio of what it hands on.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // Width sits from bit 32 up, height in bits 8 to 23 and the mode below, so 24x16 and 16x24
        // get different keys. The state is left out because it does not change the picture.
        const quint64 key = quint64(quint32(size.width())) << 32 | quint64(quint16(size.height())) << 8 | quint64(mode);
        if (const auto it = m_drawn.constFind(key); it != m_drawn.cend())
            return *it;
        // isNull() also loads the renderer, so it has to run before m_svg is dereferenced below.
        if (isNull() || size.isEmpty())
            return {};
        QPixmap picture = drawn(*m_svg, size, 1);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        m_drawn.insert(key, picture);
        return picture;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    bool isNull() override
    {
        if (!m_svg)
            m_svg = std::make_unique<QSvgRenderer>(m_file);
        return !m_svg->isValid();
    }

    // The copy shares neither renderer nor drawn pictures; it reads the file again when first
    // needed.
    QIconEngine *clone() const override { return new SvgIcon(m_file); }

private:
    QString m_file;
    std::unique_ptr<QSvgRenderer> m_svg;  // read when first needed
    QHash<quint64, QPixmap> m_drawn;  // by size and mode
};

} // namespace

QPixmap pixmap(const QString &file, const QSize &size)
{
    QSvgRenderer svg(file);
    // A default QSize is invalid and selects the file's own size; 0x0 is valid but empty, and
    // gives a null pixmap.
    const QSize shown = size.isValid() ? size : svg.defaultSize();
    if (!svg.isValid() || shown.isEmpty())
        return {};
    return drawn(svg, shown, qGuiApp->devicePixelRatio());
}

QIcon icon(const QString &file)
{
    return QIcon(new SvgIcon(file));
}

} // namespace Pictures
