/*
 * Runs a report over a record set to a printer, a preview window or a PDF file. All three routes
 * meet in paint(), which streams the rows from its own query, fills one page after another through
 * ReportPainter and shows progress. They differ in who supplies the canvas: for printer and
 * preview, the print module calls back through pages() with its device, while toPdf() has the PDF
 * module write into a file that it commits itself. The page recorder and the progress delay are
 * shared by all runners in the process.
 */
#include "reports/ReportRunner.h"

#include "core/Clock.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "exchange/RowStream.h"
#include "reports/PdfModule.h"
#include "reports/ReportCanvas.h"
#include "widgets/Msg.h"

#include <QApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One recorder for the whole process; while it is empty, paint() skips it.
ReportRunner::PageRecorder &recorder()
{
    static ReportRunner::PageRecorder value;
    return value;
}

int &progressDelay()
{
    static int value = 800;
    return value;
}

// paint() puts the page number in place of %p, on a copy so that the pattern can be used again for
// the next page.
const char *const PreparingPages = "正在准备页面 %p";
const char *const Printing = "准备打印 %p";

QPageLayout pageLayout(const ReportTemplate &report)
{
    return QPageLayout(report.pageSize, QPageLayout::Landscape, report.marginsMm, QPageLayout::Millimeter);
}

// Rows of the list as it shows them, or -1 when the count fails (the
// progress then shows no percentage; the report itself still runs).
qint64 countRows(const RecordSet *records)
{
    const PageQuery::Step rows = records->snapshot();
    return RowStream::count(records->database(), rows.sql, rows.bindings);
}

} // namespace

ReportRunner::ReportRunner(const ReportTemplate &report, const RecordSet *records, QWidget *parent)
    : m_report(report)
    , m_records(records)
    , m_parent(parent)
{
}

void ReportRunner::setPageRecorder(PageRecorder r)
{
    recorder() = std::move(r);
}

void ReportRunner::setProgressDelay(int ms)
{
    progressDelay() = ms;
}

ReportRunner::Result ReportRunner::run(const ReportOutput &output)
{
    switch (output.target) {
    case ReportOutput::Target::Printer:
        return toPrinter(output);
    case ReportOutput::Target::Preview:
        return toPreview(output);
    case ReportOutput::Target::Pdf:
        return toPdf(output);
    }
    return Result::Failed;
}

// Fills `job` only when the module loads. On nullptr the user has already been told why, so
// callers just return Failed.
const PrintModule::Printing *ReportRunner::printing(const ReportOutput &output, PrintModule::Job *job)
{
    QString error;
    const PrintModule::Printing *module = PrintModule::printing(&error);
    if (!module) {
        Msg::warning(m_parent, QStringLiteral("无法打印或预览报表:\n%1").arg(error));
        return nullptr;
    }
    job->layout = pageLayout(m_report);
    job->printerName = output.printerName;
    job->copies = output.copies;
    job->fromPage = output.fromPage;
    job->toPage = output.toPage;
    return module;
}

// The returned function holds `this`, so the runner must outlive every call made to it. Each call
// runs its own query and opens its own canvas, so it can be called more than once. The page limit
// applies to the preview alone; 0 means none.
PrintModule::PaintPages ReportRunner::pages()
{
    return [this](QPagedPaintDevice *device, int resolution, bool preview, int fromPage, int toPage) {
        const OpenCanvas open = [this, device] {
            std::unique_ptr<ReportCanvas> canvas = ReportCanvas::painting(device);
            if (!canvas)
                Msg::warning(m_parent, device->devType() == QInternal::Printer
                                           ? QStringLiteral("无法打印: 打印机不可用。")
                                           : QStringLiteral("无法生成报表页面。"));
            return canvas;
        };
        return paint(open, device->pageLayout(), resolution, QString::fromUtf8(preview ? PreparingPages : Printing),
                     fromPage, toPage, preview ? PreviewPageLimit : 0);
    };
}

ReportRunner::Result ReportRunner::toPrinter(const ReportOutput &output)
{
    PrintModule::Job job;
    const PrintModule::Printing *module = printing(output, &job);
    return module ? module->print(job, pages()) : Result::Failed;
}

ReportRunner::Result ReportRunner::toPreview(const ReportOutput &output)
{
    PrintModule::Job job;
    const PrintModule::Printing *module = printing(output, &job);
    return module ? module->preview(job, pages(), m_parent) : Result::Failed;
}

ReportRunner::Result ReportRunner::toPdf(const ReportOutput &output)
{
    QString error;
    const PdfModule::Writer *pdf = PdfModule::writer(&error);
    if (!pdf) {
        Msg::warning(m_parent, QStringLiteral("无法保存 PDF 文件 %1: 程序的 PDF 模块不可用,请重新安装本程序。\n%2")
                                   .arg(output.pdfFile, error));
        return Result::Failed;
    }
    // Written beside the target and moved over it when complete: a cancelled
    // or failed report leaves an existing file as it was.
    QSaveFile file(output.pdfFile);
    if (!file.open(QIODevice::WriteOnly)) {
        Msg::warning(m_parent, QStringLiteral("无法写入文件 %1:\n%2").arg(output.pdfFile, file.errorString()));
        return Result::Failed;
    }
    PdfModule::Document document;
    document.title = QStringLiteral("Tandrel CRM");
    document.creator = QStringLiteral("Tandrel CRM");
    document.layout = pageLayout(m_report);
    document.resolution = 600;
    // Called from inside paint(), after the query and its fields have been checked, so no PDF is
    // begun for a template that does not fit the data.
    const OpenCanvas open = [&] {
        std::unique_ptr<ReportCanvas> canvas = pdf->create(&file, document, &error);
        if (!canvas)
            Msg::warning(m_parent, QStringLiteral("无法写入文件 %1:\n%2").arg(output.pdfFile, error));
        return canvas;
    };
    // paint() owns the canvas and has destroyed it by the time it returns, so the canvas is done
    // with `file` before the file is committed or discarded.
    const Result result = paint(open, document.layout, document.resolution, QString::fromUtf8(PreparingPages),
                                output.fromPage, output.toPage, 0);
    if (result != Result::Done) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        Msg::warning(m_parent, QStringLiteral("无法写入文件 %1:\n%2").arg(output.pdfFile, file.errorString()));
        return Result::Failed;
    }
    Msg::information(m_parent, QStringLiteral("报表已保存至:\n%1").arg(output.pdfFile));
    return Result::Done;
}

// The query and the template's fields are checked before `open` creates the canvas. A `toPage` of
// 0 means no last page, a `pageLimit` of 0 no limit. Done is returned only after the canvas has
// been finished; on another result the output is incomplete and the caller must not keep it.
ReportRunner::Result ReportRunner::paint(const OpenCanvas &open, const QPageLayout &layout, int resolution,
                                         const QString &status, int fromPage, int toPage, int pageLimit)
{
    const QString templateError = QStringLiteral("报表模板 %1 有误:\n").arg(m_report.path);

    // A fresh forward-only statement over the rows the list shows (not those
    // added since it opened): they stream from the database page by page (see
    // Db::setForwardOnly); the shared record set and its current row are left
    // alone.
    QSqlQuery query(m_records->database());
    Db::setForwardOnly(query);
    const PageQuery::Step rows = m_records->snapshot();
    if (!Db::exec(query, rows.sql, rows.bindings))
        return Result::Failed;
    const QSqlRecord fields = query.record();
    QList<int> columns;
    for (const ReportColumn &c : m_report.columns) {
        // Looked up once, so rows are read by index and a field missing from the data stops the
        // report before any page exists.
        const int index = fields.indexOf(c.field);
        if (index < 0) {
            Msg::warning(m_parent, templateError
                                       + QStringLiteral("数据连接 %1 中没有字段 %2").arg(m_report.data, c.field));
            return Result::Failed;
        }
        columns << index;
    }
    auto readRow = [&] {
        QStringList texts;
        for (int index : columns)
            texts << query.value(index).toString();
        return texts;
    };

    const QString printedAt = QStringLiteral("打印时间: ") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Used for the progress range alone. The page loop follows the query itself, so a failed count
    // does not change what is painted.
    const qint64 rowCount = countRows(m_records);
    fromPage = std::max(1, fromPage);

    QProgressDialog progress(m_parent);
    progress.setObjectName(QStringLiteral("reportProgress"));
    progress.setWindowTitle(QStringLiteral("Tandrel CRM"));
    progress.setCancelButtonText(QStringLiteral("取 消"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset and hide itself on reaching its maximum, before the canvas
    // is finished.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(progressDelay());
    progress.setLabelText(QString(status).replace(QLatin1String("%p"), QString::number(fromPage)));

    const std::unique_ptr<ReportCanvas> canvas = open();
    if (!canvas)
        return Result::Failed;
    ReportPainter pages(m_report, *canvas, layout, resolution, printedAt);
    const int perPage = pages.rowsPerPage();
    if (perPage <= 0) {
        Msg::warning(m_parent, templateError + QStringLiteral("页面放不下标题、列标题和一行记录"));
        return Result::Failed;
    }

    // 45 rows at 20 a page give (45 + 19) / 20 = 3 pages; an empty list still counts as one page,
    // showing just the headings.
    const qint64 totalPages = rowCount < 0 ? -1 : std::max<qint64>(1, (rowCount + perPage - 1) / perPage);
    if (totalPages > 0) {
        qint64 last = toPage > 0 ? std::min<qint64>(toPage, totalPages) : totalPages;
        if (pageLimit > 0)
            last = std::min<qint64>(last, fromPage + pageLimit - 1);
        // Counts the pages of this run, not page numbers: pages 3 to 5 of 10 give a range of 0 to
        // 3. A range of 0 to 0 shows a busy bar.
        progress.setRange(0, int(std::max<qint64>(0, last - fromPage + 1)));
    } else {
        progress.setRange(0, 0);
    }

    // Pages before the range: their rows are passed over without painting.
    qint64 skipped = 0;
    // Starting at page 4 with 20 rows a page passes over 60 rows. The product is computed in 64
    // bits, since a large page number could overflow an int. Events are handled every 20000 rows
    // so that a long skip can be cancelled.
    for (qint64 n = qint64(fromPage - 1) * perPage; skipped < n; ++skipped) {
        if (!query.next())
            break;
        if (skipped % 20000 == 0) {
            QApplication::processEvents();
            if (progress.wasCanceled())
                return Result::Cancelled;
        }
    }
    if (skipped < qint64(fromPage - 1) * perPage) {
        Msg::information(m_parent, QStringLiteral("报表只有 %1 页,所选页码范围内没有内容。")
                                       .arg((skipped + perPage - 1) / perPage));
        return Result::Failed;
    }

    // `more` is one row ahead and tells whether another page is needed. With 40 rows at 20 a page
    // it is false after page 2, so no blank third page follows; the test on `painted` lets an
    // empty list still have its one page.
    bool more = query.next();
    int painted = 0;
    for (int number = fromPage;; ++number) {
        if (painted > 0 && !more)
            break;
        QList<QStringList> rows;
        while (more && rows.size() < perPage) {
            rows << readRow();
            more = query.next();
        }
        if (painted > 0 && !canvas->newPage()) {
            Msg::warning(m_parent, QStringLiteral("无法生成报表页面。"));
            return Result::Failed;
        }
        // Both limits include the page about to be painted: a range of 3 to 5 stops at number 5,
        // and a limit of 10 stops when 9 pages are already painted.
        const bool lastAllowed = (toPage > 0 && number >= toPage) || (pageLimit > 0 && painted + 1 >= pageLimit);
        QString note;
        if (lastAllowed && more && pageLimit > 0 && painted + 1 >= pageLimit)
            note = QStringLiteral("预览只显示 %1 页;其余页面请用页码范围预览,或输出到打印机或 PDF 文件。")
                       .arg(pageLimit);
        const ReportPageRecord record = pages.paintPage(number, rows, note);
        ++painted;
        if (recorder())
            recorder()(record);

        progress.setLabelText(QString(status).replace(QLatin1String("%p"), QString::number(number)));
        if (progress.maximum() > 0)
            progress.setValue(std::min(painted, progress.maximum()));
        QApplication::processEvents();
        if (progress.wasCanceled())
            return Result::Cancelled;
        if (lastAllowed)
            break;
    }
    // next() returns false both at the end of the rows and on an error, so a list cut short is
    // told from a complete one here, before the output is completed.
    if (query.lastError().isValid()) {
        Db::report(query);
        return Result::Failed;
    }
    query.finish();
    if (!canvas->finish()) {
        Msg::warning(m_parent, QStringLiteral("无法完成报表输出。"));
        return Result::Failed;
    }
    return Result::Done;
}
