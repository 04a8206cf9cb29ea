#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QPagedPaintDevice;

// What a report's pages are drawn on: a printer, the preview or a PDF file.
// Places are in device units (`resolution` per inch, as the canvas was made
// with) from the top-left corner of the page's paintable area. The canvas
// measures text itself, so that what it reports as shown is what it draws.
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    // `text` on one line (line breaks and tabs shown as spaces), ending in
    // "…" when it is wider than `width`.
    virtual QString elidedText(const QString &text, const QFont &font, double width) = 0;
    // One line of text, placed in `rect` by `alignment` (horizontally; always
    // centred vertically).
    virtual void drawText(const QRectF &rect, const QString &text, Qt::Alignment alignment, const QFont &font,
                          const QColor &colour) = 0;
    virtual void drawLine(const QPointF &from, const QPointF &to, const QColor &colour, double width) = 0;
    // Ends the page and starts the next; false when that fails.
    virtual bool newPage() = 0;
    // Ends the last page and completes the output; false when it could not
    // be completed.
    virtual bool finish() = 0;

    // A canvas painting with QPainter on `device`, or nullptr when the device
    // cannot be painted on (a printer that is not available).
    static std::unique_ptr<ReportCanvas> painting(QPagedPaintDevice *device);

    // Text as one line: line breaks and tabs become spaces.
    static QString singleLine(QString text)
    {
        for (QChar &c : text) {
            switch (c.unicode()) {
            case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case 0x85: case 0x2028: case 0x2029:
                c = QLatin1Char(' ');
                break;
            default:
                break;
            }
        }
        return text;
    }
};
