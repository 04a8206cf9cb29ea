#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// Printers and the print preview need Qt Print Support: a module beside the
// program (see ModuleLoader), loaded when the report output options first
// list the printers.
namespace PrintModule {

enum class Outcome { Done, Cancelled, Failed };

// The report's pages from `fromPage` to `toPage` (every page when both are
// 0), painted onto `device` at `resolution`; `preview` when they are for the
// preview window.
using PaintPages = std::function<Outcome(QPagedPaintDevice *device, int resolution, bool preview, int fromPage,
                                         int toPage)>;

struct Job {
    QPageLayout layout;
    QString printerName;  // empty: the default printer
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
};

// What the module's object does.
class Printing {
public:
    virtual ~Printing() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;
    // The pages on the printer; a cancelled report is taken back from it.
    virtual Outcome print(const Job &job, const PaintPages &paint) const = 0;
    // The pages in the preview window (which can print them too), until it
    // is closed. A report that does not complete closes the window.
    virtual Outcome preview(const Job &job, const PaintPages &paint, QWidget *parent) const = 0;
};

// The module in the program's folder, loaded on first use; nullptr (with
// `error` set, when given) when it is missing or unusable.
const Printing *printing(QString *error = nullptr);
// The module is looked for in `folder` from now on instead of the program's
// folder (tests use the one of the program folder the build laid out).
void setFolder(const QString &folder);

} // namespace PrintModule

// Changed with the interface above.
#define TANDREL_PRINTING_IID "org.tandrel.crm.PrintModule.Printing/1"
Q_DECLARE_INTERFACE(PrintModule::Printing, TANDREL_PRINTING_IID)
