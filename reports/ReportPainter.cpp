/*
 * Turns a report template and batches of rows into painted pages, with a record of what each page
 * shows. The constructor converts the template's millimetres to device pixels and fixes the rows
 * per page; paintPage() then works down the page from these numbers. It neither starts pages on
 * the canvas nor limits the rows, so callers pass at most rowsPerPage() rows and call newPage()
 * between pages.
 */
#include "reports/ReportPainter.h"

#include "reports/ReportCanvas.h"

#include <QPageLayout>

namespace {
constexpr double CellPaddingMm = 1.0;
constexpr double PointMm = 25.4 / 72.0;
} // namespace

// A resolution of 0 or less falls back to 72, which keeps mm() from dividing by zero.
ReportPainter::ReportPainter(const ReportTemplate &report, ReportCanvas &canvas, const QPageLayout &layout,
                             int resolution, const QString &printedAt)
    : m_report(report)
    , m_canvas(canvas)
    , m_resolution(resolution > 0 ? resolution : 72)
    , m_printedAt(printedAt)
{
    m_pageMm = layout.fullRect(QPageLayout::Millimeter).size();
    m_paintRectMm = layout.paintRect(QPageLayout::Millimeter);
    m_area = QSizeF(px(m_paintRectMm.width()), px(m_paintRectMm.height()));

    m_font = QFont(report.fontFamily);
    m_font.setPointSizeF(report.fontSize);
    m_bold = m_font;
    m_bold.setBold(true);
    m_titleFont = m_font;
    m_titleFont.setPointSizeF(report.titleSize);
    m_titleFont.setBold(true);

    // Columns keep their widths; a page too narrow for all of them (a template
    // made for a larger sheet) shrinks them all in proportion.
    double total = 0;
    for (const ReportColumn &c : report.columns)
        total += c.widthMm;
    // Columns of 400 mm in total on 300 mm of paper get a scale of 0.75, so a 40 mm column becomes
    // 30 mm. Fonts and cell padding are not scaled.
    const double scale = total > m_paintRectMm.width() ? m_paintRectMm.width() / total : 1.0;
    for (const ReportColumn &c : report.columns)
        m_widths << px(c.widthMm * scale);

    m_rowHeight = px(report.rowHeightMm);
    // Title line plus information line. A 20 pt title takes 20 * 0.353 * 1.8, about 12.7 mm; with
    // 7 mm rows the band is 19.7 mm.
    m_titleBand = px(std::max(report.titleSize * PointMm * 1.8, report.rowHeightMm) + report.rowHeightMm);
    const double body = m_area.height() - m_titleBand - m_rowHeight /* headings */ - m_rowHeight /* page number */;
    // With 190 mm of height and that band, 190 - 19.7 - 14 leaves 156.3 mm, which holds 22 whole
    // rows of 7 mm.
    m_rowsPerPage = body >= m_rowHeight ? int(body / m_rowHeight) : 0;
}

// Canvas places start inside the margins, so the margins are added back: 600 px at 600 per inch
// with a 10 mm margin is 35.4 mm from the sheet's edge.
QRectF ReportPainter::toPageMm(const QRectF &r) const
{
    return QRectF(m_paintRectMm.left() + mm(r.left()), m_paintRectMm.top() + mm(r.top()), mm(r.width()),
                  mm(r.height()));
}

ReportPageRecord ReportPainter::paintPage(int number, const QList<QStringList> &rows, const QString &note)
{
    ReportPageRecord page;
    page.number = number;
    page.pageMm = m_pageMm;
    page.paintRectMm = m_paintRectMm;
    page.title = m_report.title;
    page.printedAt = m_printedAt;
    page.rowHeightMm = m_report.rowHeightMm;
    page.rowsPerPage = m_rowsPerPage;
    page.note = note;

    const double width = m_area.width();
    const double pad = px(CellPaddingMm);
    const QColor black(Qt::black);
    auto rule = [&](double y) { m_canvas.drawLine(QPointF(0, y), QPointF(width, y), black, px(0.3)); };
    auto hairline = [&](double y) {
        m_canvas.drawLine(QPointF(0, y), QPointF(width, y), QColor(0xb0, 0xb0, 0xb0), px(0.1));
    };

    // Title band: the report's title, the program's name and the time printed.
    const double titleHeight = m_titleBand - m_rowHeight;
    m_canvas.drawText(QRectF(0, 0, width, titleHeight), m_report.title, Qt::AlignHCenter, m_titleFont, black);
    const QRectF infoRow(0, titleHeight, width, m_rowHeight);
    m_canvas.drawText(infoRow, QStringLiteral("Tandrel CRM"), Qt::AlignLeft, m_font, black);
    m_canvas.drawText(infoRow, m_printedAt, Qt::AlignRight, m_font, black);

    // Cells are painted exactly as recorded: the recorder sees what the paper shows.
    auto paintRow = [&](double y, const QStringList &texts, bool heading, QStringList *painted) {
        const QFont &font = heading ? m_bold : m_font;
        double x = 0;
        for (int c = 0; c < m_widths.size(); ++c) {
            const QRectF cell(x, y, m_widths[c], m_rowHeight);
            const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
            // A row with fewer texts than columns gets blank cells, so the record still has one
            // text per column.
            const QString full = c < texts.size() ? texts[c] : QString();
            const QString shown = m_canvas.elidedText(full, font, inner.width());
            m_canvas.drawText(inner, shown, m_report.columns[c].alignment, font, black);
            *painted << shown;
            // Keeps one row of cells: the heading row qualifies when there are no rows, otherwise
            // the first data row does, after which the list is full.
            if (page.cellRectsMm.size() < m_widths.size() && (heading == rows.isEmpty()))
                page.cellRectsMm << toPageMm(cell);
            x += m_widths[c];
        }
    };

    double y = m_titleBand;
    QStringList headings;
    for (const ReportColumn &c : m_report.columns)
        headings << c.caption;
    rule(y);
    paintRow(y, headings, true, &page.headings);
    y += m_rowHeight;
    rule(y);

    for (const QStringList &row : rows) {
        QStringList painted;
        paintRow(y, row, false, &painted);
        page.rows << painted;
        y += m_rowHeight;
        hairline(y);
    }

    // Anchored to the bottom of the paintable area, not to the last row, so a half-full page has
    // its number in the same place.
    const QRectF footer(0, m_area.height() - m_rowHeight, width, m_rowHeight);
    page.footer = QStringLiteral("第 %1 页").arg(number);
    m_canvas.drawText(footer, page.footer, Qt::AlignHCenter, m_font, black);
    if (!note.isEmpty())
        m_canvas.drawText(footer, note, Qt::AlignLeft, m_font, Qt::red);
    return page;
}
