#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class RecordGrid;
class QWidget;

// 导出至Excel: writes the lists that grids show, exactly the rows their
// record sets hold now, to a workbook or CSV file the user picks, with a
// progress window that can cancel.
namespace DataExport {

// True when the list of `grid` is one that exports.
bool canExport(const RecordGrid *grid);

// Asks for the file (named `suggestedName` at first) and writes each grid's
// list, in the grid's column order, as a sheet of its own; says what came of
// it. Returns true when the file was written.
bool exportGrids(QWidget *parent, const QSqlDatabase &db, const QList<RecordGrid *> &grids,
                 const QString &suggestedName);

} // namespace DataExport
