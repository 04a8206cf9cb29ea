// The PDF module: report pages written as PDF files with cairo, their text
// laid out by Pango. Pango hands cairo each glyph together with the characters
// it stands for, and cairo's PDF output keeps that text for every glyph, so the
// file reads as it shows: glyphs that a font substitutes for the characters in
// context, and glyphs that a font shares between several characters, included.
#include "reports/PdfModule.h"
#include "reports/ReportCanvas.h"

#include <QIODevice>
#include <QTextBoundaryFinder>

#include <optional>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

namespace {

cairo_status_t writeTo(void *file, const unsigned char *data, unsigned int length)
{
    return static_cast<QIODevice *>(file)->write(reinterpret_cast<const char *>(data), length) == qint64(length)
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

PangoFontDescription *fontDescription(const QFont &font)
{
    PangoFontDescription *d = pango_font_description_new();
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    pango_font_description_set_family(d, families.join(QLatin1Char(',')).toUtf8().constData());
    if (font.pointSizeF() > 0)
        pango_font_description_set_size(d, int(font.pointSizeF() * PANGO_SCALE + 0.5));
    else
        pango_font_description_set_absolute_size(d, font.pixelSize() * PANGO_SCALE);
    // Qt's weights are the CSS ones, as Pango's.
    pango_font_description_set_weight(d, PangoWeight(font.weight()));
    pango_font_description_set_style(d, font.style() == QFont::StyleItalic    ? PANGO_STYLE_ITALIC
                                        : font.style() == QFont::StyleOblique ? PANGO_STYLE_OBLIQUE
                                                                              : PANGO_STYLE_NORMAL);
    return d;
}

class PdfCanvas final : public ReportCanvas {
public:
    PdfCanvas(cairo_surface_t *surface, const PdfModule::Document &document)
        : m_surface(surface)
        , m_cairo(cairo_create(surface))
    {
        // Canvas units from the top-left corner of the paintable area.
        const QPointF origin = document.layout.paintRect(QPageLayout::Point).topLeft();
        cairo_translate(m_cairo, origin.x(), origin.y());
        cairo_scale(m_cairo, 72.0 / document.resolution, 72.0 / document.resolution);
        m_context = pango_cairo_create_context(m_cairo);
        // Points are points on paper; glyphs go where the font puts them.
        pango_cairo_context_set_resolution(m_context, document.resolution);
        pango_context_set_round_glyph_positions(m_context, FALSE);
        m_layout = pango_layout_new(m_context);
        pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    }
    ~PdfCanvas() override
    {
        g_object_unref(m_layout);
        g_object_unref(m_context);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }

    QString elidedText(const QString &text, const QFont &font, double width) override
    {
        const QString line = singleLine(text);
        if (line.isEmpty() || textWidth(line, font) <= width)
            return line;
        // The longest start, cut between characters as a reader sees them, that fits with "…":
        // first where the line as laid out crosses the room left for "…".
        const QString ellipsis(QChar(0x2026));
        if (!m_ellipsisFont || *m_ellipsisFont != font) {
            m_ellipsisWidth = textWidth(ellipsis, font);
            m_ellipsisFont = font;
        }
        const double room = width - m_ellipsisWidth;
        if (room <= 0)
            return ellipsis;
        layOut(line, font);
        int index = 0;
        int trailing = 0;
        pango_layout_xy_to_index(m_layout, int(room * PANGO_SCALE), 0, &index, &trailing);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        graphemes.setPosition(QString::fromUtf8(m_utf8.constData(), index).size());
        if (!graphemes.isAtBoundary())
            graphemes.toPreviousBoundary();
        // Shaped in context, a start may come out a little wider than as part of the line.
        while (graphemes.position() > 0
               && textWidth(line.left(graphemes.position()) + ellipsis, font) > width)
            graphemes.toPreviousBoundary();
        return graphemes.position() > 0 ? line.left(graphemes.position()) + ellipsis : ellipsis;
    }

    void drawText(const QRectF &rect, const QString &text, Qt::Alignment alignment, const QFont &font,
                  const QColor &colour) override
    {
        if (text.isEmpty())
            return;
        const PangoRectangle extent = layOut(text, font);
        const double width = extent.width / double(PANGO_SCALE);
        const double height = extent.height / double(PANGO_SCALE);
        double x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.right() - width;
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        const double y = rect.top() + (rect.height() - height) / 2;
        setColour(colour);
        cairo_move_to(m_cairo, x - extent.x / double(PANGO_SCALE), y - extent.y / double(PANGO_SCALE));
        pango_cairo_show_layout(m_cairo, m_layout);
    }

    void drawLine(const QPointF &from, const QPointF &to, const QColor &colour, double width) override
    {
        setColour(colour);
        cairo_set_line_width(m_cairo, width);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_SQUARE);  // as QPen's
        cairo_move_to(m_cairo, from.x(), from.y());
        cairo_line_to(m_cairo, to.x(), to.y());
        cairo_stroke(m_cairo);
    }

    bool newPage() override
    {
        cairo_show_page(m_cairo);
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
    }

    bool finish() override
    {
        cairo_surface_finish(m_surface);
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS
               && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    }

private:
    // Sets the layout's text and font; its logical extent, in Pango units.
    // A text measured to fit is drawn as laid out then.
    PangoRectangle layOut(const QString &text, const QFont &font)
    {
        const bool newFont = !m_font || *m_font != font;
        if (newFont) {
            m_font = font;
            PangoFontDescription *d = fontDescription(font);
            pango_layout_set_font_description(m_layout, d);
            pango_font_description_free(d);
        }
        if (newFont || text != m_text) {
            m_text = text;
            m_utf8 = text.toUtf8();
            pango_layout_set_text(m_layout, m_utf8.constData(), int(m_utf8.size()));
            pango_layout_get_extents(m_layout, nullptr, &m_extent);
        }
        return m_extent;
    }

    double textWidth(const QString &text, const QFont &font)
    {
        return layOut(text, font).width / double(PANGO_SCALE);
    }

    void setColour(const QColor &colour)
    {
        cairo_set_source_rgba(m_cairo, colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    }

    cairo_surface_t *m_surface;
    cairo_t *m_cairo;
    PangoContext *m_context;
    PangoLayout *m_layout;
    std::optional<QFont> m_font;  // the layout's
    QString m_text;
    QByteArray m_utf8;  // m_text as laid out
    PangoRectangle m_extent{};
    std::optional<QFont> m_ellipsisFont;  // the font m_ellipsisWidth is for
    double m_ellipsisWidth = 0;
};

std::unique_ptr<ReportCanvas> createCanvas(QIODevice *file, const PdfModule::Document &document, QString *error)
{
    const QSizeF page = document.layout.fullRect(QPageLayout::Point).size();
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(writeTo, file, page.width(), page.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        *error = QString::fromUtf8(cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, document.creator.toUtf8().constData());
    return std::make_unique<PdfCanvas>(surface, document);
}

class CairoPdf final : public QObject, public PdfModule::Writer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TANDREL_PDF_WRITER_IID "@" TANDREL_BUILD_VERSION)
    Q_INTERFACES(PdfModule::Writer)

public:
    std::unique_ptr<ReportCanvas> create(QIODevice *file, const PdfModule::Document &document,
                                         QString *error) const override
    {
        return createCanvas(file, document, error);
    }
};

} // namespace

#include "CairoPdf.moc"
