#include "reports/ReportPainter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>

namespace {
constexpr double CellPaddingMm = 1.0;
constexpr double PointMm = 25.4 / 72.0;
} // namespace

ReportPainter::ReportPainter(const ReportTemplate &report, QPainter &painter, const QPageLayout &layout,
                             int resolution, const QString &printedAt)
    : m_report(report)
    , m_painter(painter)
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
    const double scale = total > m_paintRectMm.width() ? m_paintRectMm.width() / total : 1.0;
    for (const ReportColumn &c : report.columns)
        m_widths << px(c.widthMm * scale);

    m_rowHeight = px(report.rowHeightMm);
    m_titleBand = px(std::max(report.titleSize * PointMm * 1.8, report.rowHeightMm) + report.rowHeightMm);
    const double body = m_area.height() - m_titleBand - m_rowHeight /* headings */ - m_rowHeight /* page number */;
    m_rowsPerPage = body >= m_rowHeight ? int(body / m_rowHeight) : 0;
}

QRectF ReportPainter::toPageMm(const QRectF &r) const
{
    return QRectF(m_paintRectMm.left() + mm(r.left()), m_paintRectMm.top() + mm(r.top()), mm(r.width()),
                  mm(r.height()));
}

void ReportPainter::drawText(const QRectF &rect, const QString &text, Qt::Alignment align, const QFont &font)
{
    m_painter.setFont(font);
    m_painter.drawText(rect, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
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
    const QPen rule(Qt::black, px(0.3));
    const QPen hairline(QColor(0xb0, 0xb0, 0xb0), px(0.1));
    m_painter.setPen(Qt::black);

    // Title band: the report's title, the program's name and the time printed.
    const double titleHeight = m_titleBand - m_rowHeight;
    drawText(QRectF(0, 0, width, titleHeight), m_report.title, Qt::AlignHCenter, m_titleFont);
    const QRectF infoRow(0, titleHeight, width, m_rowHeight);
    drawText(infoRow, QStringLiteral("Tandrel CRM"), Qt::AlignLeft, m_font);
    drawText(infoRow, m_printedAt, Qt::AlignRight, m_font);

    // Cells are painted exactly as recorded: the recorder sees what the paper shows.
    QFontMetricsF metrics(m_font, m_painter.device());
    QFontMetricsF boldMetrics(m_bold, m_painter.device());
    auto paintRow = [&](double y, const QStringList &texts, bool heading, QStringList *painted) {
        double x = 0;
        for (int c = 0; c < m_widths.size(); ++c) {
            const QRectF cell(x, y, m_widths[c], m_rowHeight);
            const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
            const QString full = c < texts.size() ? texts[c] : QString();
            const QString shown = (heading ? boldMetrics : metrics).elidedText(full, Qt::ElideRight, inner.width());
            drawText(inner, shown, m_report.columns[c].alignment,
                     heading ? m_bold : m_font);
            *painted << shown;
            if (page.cellRectsMm.size() < m_widths.size() && (heading == rows.isEmpty()))
                page.cellRectsMm << toPageMm(cell);
            x += m_widths[c];
        }
    };

    double y = m_titleBand;
    QStringList headings;
    for (const ReportColumn &c : m_report.columns)
        headings << c.caption;
    m_painter.setPen(rule);
    m_painter.drawLine(QPointF(0, y), QPointF(width, y));
    m_painter.setPen(Qt::black);
    paintRow(y, headings, true, &page.headings);
    y += m_rowHeight;
    m_painter.setPen(rule);
    m_painter.drawLine(QPointF(0, y), QPointF(width, y));

    for (const QStringList &row : rows) {
        m_painter.setPen(Qt::black);
        QStringList painted;
        paintRow(y, row, false, &painted);
        page.rows << painted;
        y += m_rowHeight;
        m_painter.setPen(hairline);
        m_painter.drawLine(QPointF(0, y), QPointF(width, y));
    }

    const QRectF footer(0, m_area.height() - m_rowHeight, width, m_rowHeight);
    page.footer = QStringLiteral("第 %1 页").arg(number);
    m_painter.setPen(Qt::black);
    drawText(footer, page.footer, Qt::AlignHCenter, m_font);
    if (!note.isEmpty()) {
        m_painter.setPen(Qt::red);
        drawText(footer, note, Qt::AlignLeft, m_font);
    }
    return page;
}
