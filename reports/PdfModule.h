#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>

#include <memory>

class QIODevice;
class ReportCanvas;

// PDF files are written with cairo and Pango, which give every character
// drawn its text in the file (copy, search, text extraction) as shown: a
// module beside the program (see ModuleLoader), loaded when a report is first
// saved as a PDF file, so that no start-up loads those libraries.
namespace PdfModule {

struct Document {
    QString title;
    QString creator;
    QPageLayout layout;     // the pages' size, orientation and margins
    int resolution = 600;   // canvas units per inch
};

// What the module's object does.
class Writer {
public:
    virtual ~Writer() = default;
    // A canvas writing a PDF document to `file` as its pages are drawn, or
    // nullptr with `error` set.
    virtual std::unique_ptr<ReportCanvas> create(QIODevice *file, const Document &document, QString *error) const = 0;
};

// The module in the program's folder, loaded on first use; nullptr (with
// `error` set, when given) when it is missing or unusable.
const Writer *writer(QString *error = nullptr);
// The module is looked for in `folder` from now on instead of the program's
// folder (tests use the one of the program folder the build laid out).
void setFolder(const QString &folder);

} // namespace PdfModule

// Changed with the interface above.
#define TANDREL_PDF_WRITER_IID "org.tandrel.crm.PdfModule.Writer/1"
Q_DECLARE_INTERFACE(PdfModule::Writer, TANDREL_PDF_WRITER_IID)
