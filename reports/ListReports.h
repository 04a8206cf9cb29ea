#pragma once

#include <QString>

class TData_in;
class QWidget;
class RecordSet;

// The six list reports. Each belongs to the view of its table; the view's
// "报 表" button and the matching command of the 报表 menu both call run().
namespace ListReports {

enum class Kind { Customers, Companies, Activities, Analyses, Products, Employees };

// Guard, then the report over its shared record set as it is now (no re-run,
// no change of view): the output options, then preview, printer or PDF file.
// The template Rop/sN.rav is read again on every run, from the data folder or
// else as shipped (core/Places.h); a missing or broken one is reported with
// its full path.
void run(TData_in *data, Kind kind, QWidget *parent);

// The parts of one report.
RecordSet *records(TData_in *data, Kind kind);
QString templateFile(Kind kind);    // "Rop/s1.rav"
QString connectionName(Kind kind);  // "RvData_lianxiren"
QString emptyMessage(Kind kind);    // the guard's message

} // namespace ListReports
