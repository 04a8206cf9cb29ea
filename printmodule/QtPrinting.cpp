// The printing module: printers and the print preview through Qt Print Support.
#include "reports/PrintModule.h"

#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

using PrintModule::Job;
using PrintModule::Outcome;
using PrintModule::PaintPages;

void setUp(QPrinter &printer, const Job &job)
{
    printer.setDocName(QStringLiteral("Tandrel CRM"));
    printer.setCreator(QStringLiteral("Tandrel CRM"));
    printer.setFullPage(false);
    printer.setPageLayout(job.layout);
}

// The preview window builds its pages through the same printer: while it does,
// the printer paints into the preview's page pictures.
bool isPreviewing(QPrinter *printer)
{
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

Outcome printPages(const Job &job, const PaintPages &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printerName.isEmpty())
        printer.setPrinterName(job.printerName);
    setUp(printer, job);
    printer.setCopyCount(std::max(1, job.copies));
    const Outcome result = paint(&printer, printer.resolution(), false, job.fromPage, job.toPage);
    if (result == Outcome::Cancelled)
        printer.abort();
    return result;
}

Outcome previewPages(const Job &job, const PaintPages &paint, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, job);
    QPrintPreviewDialog window(&printer, parent);
    window.setObjectName(QStringLiteral("reportPreview"));
    window.setWindowTitle(QStringLiteral("Tandrel CRM"));
    window.setWindowState(Qt::WindowMaximized);
    Outcome result = Outcome::Done;
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, &window, [&](QPrinter *p) {
        if (isPreviewing(p)) {
            result = paint(p, p->resolution(), true, job.fromPage, job.toPage);
            // A cancelled or failed report leaves nothing worth showing.
            if (result != Outcome::Done)
                QMetaObject::invokeMethod(&window, &QDialog::reject, Qt::QueuedConnection);
        } else {
            // Printing from the preview window: every page, or the range its print dialog chose.
            paint(p, p->resolution(), false, p->fromPage(), p->toPage());
        }
    });
    // Actual size, once the window has built its pages and chose its own zoom.
    if (auto *widget = window.findChild<QPrintPreviewWidget *>()) {
        QObject::connect(widget, &QPrintPreviewWidget::previewChanged, &window, [widget] {
            if (widget->zoomMode() != QPrintPreviewWidget::CustomZoom || !qFuzzyCompare(widget->zoomFactor(), 1.0))
                widget->setZoomFactor(1.0);
        }, Qt::SingleShotConnection);
    }
    window.exec();
    return result;
}

class QtPrinting final : public QObject, public PrintModule::Printing {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TANDREL_PRINTING_IID "@" TANDREL_BUILD_VERSION)
    Q_INTERFACES(PrintModule::Printing)

public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    Outcome print(const Job &job, const PaintPages &paint) const override { return printPages(job, paint); }
    Outcome preview(const Job &job, const PaintPages &paint, QWidget *parent) const override
    {
        return previewPages(job, paint, parent);
    }
};

} // namespace

#include "QtPrinting.moc"
