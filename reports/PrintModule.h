#pragma once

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

inline constexpr int Version = 1;
inline constexpr char EntryPoint[] = "tandrelPrintFunctions";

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

struct Functions {
    int version;  // Version of the module's build; another one is not used
    QStringList (*printerNames)();
    QString (*defaultPrinterName)();
    // The pages on the printer; a cancelled report is taken back from it.
    Outcome (*print)(const Job &job, const PaintPages &paint);
    // The pages in the preview window (which can print them too), until it
    // is closed. A report that does not complete closes the window.
    Outcome (*preview)(const Job &job, const PaintPages &paint, QWidget *parent);
};

// The module in the program's folder, loaded on first use; nullptr (with
// `error` set, when given) when it is missing or unusable.
const Functions *functions(QString *error = nullptr);
// The module is looked for in `folder` from now on instead of the program's
// folder (tests use the one of the program folder the build laid out).
void setFolder(const QString &folder);

} // namespace PrintModule
