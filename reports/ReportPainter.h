#pragma once

#include "reports/ReportTemplate.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>

class QPageLayout;
class ReportCanvas;

// What one page showed, as painted: texts and places in millimetres from the
// page's top-left corner. The runner hands it to a page recorder when one is set.
struct ReportPageRecord {
    int number = 0;
    QSizeF pageMm;           // the whole sheet
    QRectF paintRectMm;      // inside the margins
    QString title;
    QString printedAt;
    QStringList headings;
    QList<QStringList> rows;
    QList<QRectF> cellRectsMm;  // the cells of the first row (the heading row when there are none)
    double rowHeightMm = 0;
    int rowsPerPage = 0;
    QString footer;
    QString note;
};

// Lays out and paints the pages of one list report on a canvas (a paged
// device through QPainter, or a PDF file): title band, heading row, up to rowsPerPage()
// single-line rows (texts too long for their column end in "…"), and the page
// number at the bottom. Every row has the same height, so page n always starts
// with row (n - 1) * rowsPerPage().
class ReportPainter {
public:
    ReportPainter(const ReportTemplate &report, ReportCanvas &canvas, const QPageLayout &layout, int resolution,
                  const QString &printedAt);

    // 0 when the page is too small for the title, the headings and one row.
    int rowsPerPage() const { return m_rowsPerPage; }
    // Paints one page; `note` (if any) shows in red beside the page number.
    ReportPageRecord paintPage(int number, const QList<QStringList> &rows, const QString &note = {});

private:
    double px(double mm) const { return mm * m_resolution / 25.4; }
    double mm(double px) const { return px * 25.4 / m_resolution; }
    QRectF toPageMm(const QRectF &r) const;

    const ReportTemplate &m_report;
    ReportCanvas &m_canvas;
    double m_resolution;
    QString m_printedAt;
    QSizeF m_pageMm;
    QRectF m_paintRectMm;
    QSizeF m_area;        // paintable area, device pixels
    QList<double> m_widths;  // column widths, device pixels
    QFont m_font;
    QFont m_bold;
    QFont m_titleFont;
    double m_titleBand = 0;
    double m_rowHeight = 0;
    int m_rowsPerPage = 0;
};
