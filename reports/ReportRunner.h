#pragma once

#include "reports/PrintModule.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"

#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;
class RecordSet;
class ReportCanvas;

// Where a report goes, as chosen in the output options dialog.
struct ReportOutput {
    enum class Target { Printer, Preview, Pdf };
    Target target = Target::Preview;
    QString printerName;  // empty: the default printer
    int copies = 1;       // printer only
    int fromPage = 0;     // 0 and 0: every page
    int toPage = 0;
    QString pdfFile;
};

// Runs one list report over a shared record set in its present state. The
// rows are read again by the record set's own statement and bound values, one
// page at a time, so a report of a million rows never holds them all. A
// progress window ("正在准备页面 n" / "准备打印 n") lets the user cancel.
class ReportRunner {
public:
    ReportRunner(const ReportTemplate &report, const RecordSet *records, QWidget *parent);

    using Result = PrintModule::Outcome;
    // Problems are shown to the user (through Msg or the database's message).
    Result run(const ReportOutput &output);

    // Highest number of pages the preview window builds: it keeps every page
    // it shows in memory. Further pages are reached through the page range, or
    // by printing or writing a PDF file, which stream without a limit.
    static constexpr int PreviewPageLimit = 500;

    // Tests see every page as it is painted.
    using PageRecorder = std::function<void(const ReportPageRecord &page)>;
    static void setPageRecorder(PageRecorder recorder);
    // How long a report runs before its progress window shows (ms).
    static void setProgressDelay(int ms);

private:
    Result toPrinter(const ReportOutput &output);
    Result toPreview(const ReportOutput &output);
    Result toPdf(const ReportOutput &output);
    // The printing module's job for `output`; nullptr (and the problem
    // shown) when the module cannot be loaded.
    const PrintModule::Printing *printing(const ReportOutput &output, PrintModule::Job *job);
    PrintModule::PaintPages pages();
    // The canvas the pages go to, or nullptr when it cannot be had (the
    // problem shown).
    using OpenCanvas = std::function<std::unique_ptr<ReportCanvas>()>;
    // Paints pages fromPage..toPage (all when 0) of `layout` onto the canvas
    // `open` gives once the rows are there.
    Result paint(const OpenCanvas &open, const QPageLayout &layout, int resolution, const QString &status,
                 int fromPage, int toPage, int pageLimit);

    const ReportTemplate &m_report;
    const RecordSet *m_records;
    QWidget *m_parent;
};
