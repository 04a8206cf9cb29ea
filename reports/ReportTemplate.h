#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <optional>

// One list report template (Rop/*.rav): what a report prints and how its pages
// look. The format is described in reports/README.md.
struct ReportColumn {
    QString field;    // column of the data connection's rows, e.g. "a1"
    QString caption;  // column heading
    double widthMm = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct ReportTemplate {
    QString path;         // where it was read from
    QString title;        // printed at the top of every page
    QString data;         // data connection name, e.g. "RvData_lianxiren"
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QMarginsF marginsMm{15, 12, 15, 12};  // left, top, right, bottom
    QString fontFamily = QStringLiteral("Noto Serif CJK SC");
    double fontSize = 9;       // points, rows and headings
    double titleSize = 16;     // points, the title
    double rowHeightMm = 7;
    QList<ReportColumn> columns;

    // Reads and checks a template. On failure returns nothing and `error`
    // says what is wrong, with the line number where there is one.
    static std::optional<ReportTemplate> load(const QString &path, QString *error);
    // The same over text already read (`path` only names it).
    static std::optional<ReportTemplate> parse(const QString &text, const QString &path, QString *error);
};
