/*
 * Draws report pages with QPainter onto a paged device that the caller owns and must keep alive
 * longer than the canvas. painting() hands out a canvas only once its painter has begun; further
 * pages are started by newPage(), and finish() ends the painter.
 */
#include "reports/ReportCanvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace {

class PaintingCanvas final : public ReportCanvas {
public:
    explicit PaintingCanvas(QPagedPaintDevice *device)
        : m_device(device)
    {
    }
    ~PaintingCanvas() override
    {
        // finish() may already have ended the painter; a canvas dropped halfway, after a cancelled
        // report for instance, still has it active.
        if (m_painter.isActive())
            m_painter.end();
    }

    bool begin() { return m_painter.begin(m_device); }

    QString elidedText(const QString &text, const QFont &font, double width) override
    {
        // One font's metrics at a time: a row's cells share theirs.
        if (!m_metrics || m_metricsFont != font) {
            m_metricsFont = font;
            // Measured against the device, so widths come out in the units drawText() paints in.
            m_metrics.emplace(font, m_device);
        }
        return m_metrics->elidedText(singleLine(text), Qt::ElideRight, width);
    }

    void drawText(const QRectF &rect, const QString &text, Qt::Alignment alignment, const QFont &font,
                  const QColor &colour) override
    {
        m_painter.setPen(colour);
        m_painter.setFont(font);
        m_painter.drawText(rect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }

    void drawLine(const QPointF &from, const QPointF &to, const QColor &colour, double width) override
    {
        m_painter.setPen(QPen(colour, width));
        m_painter.drawLine(from, to);
    }

    bool newPage() override { return m_device->newPage(); }
    bool finish() override { return m_painter.end(); }

private:
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    QFont m_metricsFont;
    std::optional<QFontMetricsF> m_metrics;
};

} // namespace

std::unique_ptr<ReportCanvas> ReportCanvas::painting(QPagedPaintDevice *device)
{
    auto canvas = std::make_unique<PaintingCanvas>(device);
    if (!canvas->begin())
        return nullptr;
    return canvas;
}
