/*
 * Exports the lists behind one or more grids to a file the user picks. exportGrids() leaves out
 * the grids that canExport() refuses, turns each of the others into an Exporter::Source with
 * sourceOf(), asks for a path and hands it all to Exporter::write() under a progress window. A
 * source carries the record set's statement and bindings, not its rows, so reading them is left to
 * the exporter.
 */
#include "dataexchange/DataExport.h"

#include "data/RecordSet.h"
#include "exchange/Exporter.h"
#include "widgets/FileWindow.h"
#include "widgets/Msg.h"
#include "widgets/RecordGrid.h"
#include "widgets/WorkProgress.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>

namespace DataExport {

namespace {

const char *const XlsxFilter = "Excel 工作簿 (*.xlsx)";
const char *const CsvFilter = "CSV 文件 (*.csv)";

// Relies on canExport() having accepted the grid: the record set is used here without a test for
// null.
Exporter::Source sourceOf(const RecordGrid *grid)
{
    const RecordSet *records = grid->recordSet();
    Exporter::Source source;
    source.list = ListFields::forTable(records->table());
    const PageQuery::Step rows = records->snapshot();
    source.statement = rows.sql;
    source.bindings = rows.bindings;
    const QHeaderView *header = grid->horizontalHeader();
    // Kept at 1 or more because the column widths below are divided by it.
    const int charWidth = std::max(1, grid->fontMetrics().averageCharWidth());
    // Goes by position on screen, so columns the user has dragged are exported in the order seen.
    // The grid's own functions take the logical index, hence the translation.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (grid->isColumnHidden(logical))
            continue;
        source.shownColumns << grid->columnAt(logical);
        // Turns pixels into characters, with 4 as the least: at 7 pixels a character, 140 pixels
        // give 20, while 15 give 2 and are raised to 4.
        source.shownWidths << std::max(4, grid->columnWidth(logical) / charWidth);
    }
    return source;
}

QString chooseFile(QWidget *parent, const QString &suggestedName)
{
    QFileDialog dialog(Msg::ownerFor(parent), QStringLiteral("导出至Excel"));
    FileWindow::forSaving(dialog, QStringLiteral("exportFileDialog"),
                          {QString::fromUtf8(XlsxFilter), QString::fromUtf8(CsvFilter)}, QStringLiteral("xlsx"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(suggestedName + QStringLiteral(".xlsx"));
    // Lets the default ending follow the chosen file type, so a name typed without one gets .csv
    // under the CSV filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == QString::fromUtf8(CsvFilter) ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    QString path = FileWindow::choose(dialog);
    if (path.isEmpty())
        return {};
    // Any other ending is kept as part of the name: "report.v2" under the Excel filter becomes
    // "report.v2.xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        path += dialog.selectedNameFilter() == QString::fromUtf8(CsvFilter) ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    return path;
}

} // namespace

bool canExport(const RecordGrid *grid)
{
    return grid && grid->recordSet() && ListFields::forTable(grid->recordSet()->table());
}

bool exportGrids(QWidget *parent, const QSqlDatabase &db, const QList<RecordGrid *> &grids, const QString &suggestedName)
{
    QList<Exporter::Source> sources;
    for (const RecordGrid *grid : grids) {
        if (canExport(grid))
            sources << sourceOf(grid);
    }
    // Ends without a message, since there was no list to ask a file name for.
    if (sources.isEmpty())
        return false;
    const QString path = chooseFile(parent, suggestedName);
    if (path.isEmpty())
        return false;

    WorkProgress progress(parent, QStringLiteral("正在导出至 %1 ...").arg(QFileInfo(path).fileName()));
    QString error;
    qint64 rows = 0;
    const Exporter::Result result = Exporter::write(db, path, sources, [&](qint64 done, qint64 total) {
        progress.setLabel(QStringLiteral("正在导出第 %1 条记录,共 %2 条").arg(done).arg(total));
        // Scaled to thousandths in 64 bits before the cast to int: 250 of 2000 gives 125. A total
        // of 0 gives 0 and avoids dividing by it.
        return progress.step(total > 0 ? int(done * 1000 / total) : 0);
    }, &error, &rows);
    progress.dialog()->hide();
    switch (result) {
    case Exporter::Result::Done: {
        QStringList files;
        // The exporter gives a list of files for the path, so the message names each of them and
        // not just the path that was picked.
        for (const QString &f : Exporter::filesFor(path, sources))
            files << QDir::toNativeSeparators(f);
        Msg::information(parent, QStringLiteral("已导出 %1 条记录至:\n%2").arg(rows).arg(files.join(QLatin1Char('\n'))));
        return true;
    }
    case Exporter::Result::Cancelled:
        Msg::information(parent, QStringLiteral("导出已取消,没有写入任何文件。"));
        return false;
    case Exporter::Result::Failed:
        Msg::warning(parent, QStringLiteral("导出没有完成,没有写入任何文件。请检查文件夹能否写入、磁盘是否已满,再导出一次。\n%1").arg(error));
        return false;
    }
    return false;
}

} // namespace DataExport
