/*
 * Builds the options form, keeps its fields in step with the chosen radio buttons and turns the
 * form into a ReportOutput. The constructor fills in the printers and picks preview with all
 * pages; from then on a radio toggle runs updateEnabled(). accept() checks what output() returns,
 * so the values read after a successful close are the ones that were checked. If a check fails,
 * the form stays open for correction.
 */
#include "reports/ReportOutputDialog.h"

#include "reports/PrintModule.h"
#include "widgets/FormCaption.h"
#include "widgets/Msg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QRadioButton *radio(const char *caption, const char *name)
{
    auto *b = new QRadioButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// `accessibleName`: empty when a caption names the box.
QSpinBox *spin(int min, int max, const char *name, const QString &accessibleName = QString())
{
    auto *s = new QSpinBox;
    s->setRange(min, max);
    s->setObjectName(QString::fromLatin1(name));
    if (!accessibleName.isEmpty())
        s->setAccessibleName(accessibleName);
    return s;
}

} // namespace

ReportOutputDialog::ReportOutputDialog(const QString &reportTitle, const QString &suggestedFile, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("reportOutput"));
    setWindowTitle(QStringLiteral("Tandrel CRM"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("报表: %1").arg(reportTitle));
    title->setObjectName(QStringLiteral("reportTitle"));
    layout->addWidget(title);

    // Where to.
    auto *target = new QGroupBox(QStringLiteral("输出到"));
    auto *targetGrid = new QGridLayout(target);
    m_printer = radio("打印机", "printer");
    m_preview = radio("预览", "preview");
    m_pdf = radio("PDF 文件", "pdf");
    auto *targets = new QButtonGroup(this);
    // The group makes the three exclusive, so output() can take preview as what is left when
    // neither of the others is checked.
    for (QRadioButton *b : {m_printer, m_preview, m_pdf})
        targets->addButton(b);

    m_printerName = new QComboBox;
    m_printerName->setObjectName(QStringLiteral("printerName"));
    m_printerName->setAccessibleName(QStringLiteral("打印机名称"));
    // Without the printing module there is neither a printer nor a preview;
    // the report says why when it runs.
    const PrintModule::Printing *printing = PrintModule::printing();
    const QStringList printers = printing ? printing->printerNames() : QStringList();
    m_printerName->addItems(printers);
    const QString defaultPrinter = printing ? printing->defaultPrinterName() : QString();
    // A name that is not in the list leaves the selection as it was, since the box is not
    // editable.
    if (!defaultPrinter.isEmpty())
        m_printerName->setCurrentText(defaultPrinter);
    if (printers.isEmpty()) {
        m_printer->setText(QStringLiteral("打印机 (没有安装打印机)"));
        m_printer->setEnabled(false);
    }

    m_file = new QLineEdit(suggestedFile);
    m_file->setObjectName(QStringLiteral("pdfFile"));
    m_file->setAccessibleName(QStringLiteral("PDF 文件名"));
    m_file->setMinimumWidth(320);
    m_browse = new QToolButton;
    m_browse->setText(QStringLiteral("..."));
    m_browse->setObjectName(QStringLiteral("browse"));
    m_browse->setAccessibleName(QStringLiteral("选择 PDF 文件"));
    m_browse->setToolTip(QStringLiteral("选择 PDF 文件"));
    connect(m_browse, &QToolButton::clicked, this, &ReportOutputDialog::browse);

    // The controls were made without a parent; the grid hands them to the group box, which deletes
    // them along with the dialog.
    targetGrid->addWidget(m_printer, 0, 0);
    targetGrid->addWidget(m_printerName, 0, 1, 1, 2);
    targetGrid->addWidget(m_preview, 1, 0);
    targetGrid->addWidget(m_pdf, 2, 0);
    targetGrid->addWidget(m_file, 2, 1);
    targetGrid->addWidget(m_browse, 2, 2);
    layout->addWidget(target);

    // How many copies.
    auto *copiesRow = new QFormLayout;
    copiesRow->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_copies = spin(1, 999, "copies");
    copiesRow->addRow(formCaption(QStringLiteral("份数:"), m_copies), m_copies);
    layout->addLayout(copiesRow);

    // Which pages.
    auto *range = new QGroupBox(QStringLiteral("页码范围"));
    auto *rangeRow = new QHBoxLayout(range);
    m_allPages = radio("全部", "allPages");
    m_somePages = radio("页码", "somePages");
    auto *ranges = new QButtonGroup(this);
    ranges->addButton(m_allPages);
    ranges->addButton(m_somePages);
    m_from = spin(1, 999999, "fromPage", QStringLiteral("起始页"));
    m_to = spin(1, 999999, "toPage", QStringLiteral("结束页"));
    auto *fromLabel = new QLabel(QStringLiteral("从"));
    fromLabel->setBuddy(m_from);
    auto *toLabel = new QLabel(QStringLiteral("至"));
    toLabel->setBuddy(m_to);
    rangeRow->addWidget(m_allPages);
    rangeRow->addWidget(m_somePages);
    rangeRow->addWidget(fromLabel);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(toLabel);
    rangeRow->addWidget(m_to);
    rangeRow->addStretch();
    layout->addWidget(range);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("确 定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取 消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportOutputDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportOutputDialog::reject);
    layout->addWidget(buttons);

    // Set before the signals are connected, so updateEnabled() has to be called once by hand
    // below.
    m_preview->setChecked(true);
    m_allPages->setChecked(true);
    for (QRadioButton *b : {m_printer, m_preview, m_pdf, m_allPages, m_somePages})
        connect(b, &QRadioButton::toggled, this, &ReportOutputDialog::updateEnabled);
    updateEnabled();
}

// Derives each state from the radio buttons alone, so it can run at any time and as often as
// needed. Switching buttons emits toggled twice, for the one going on and the one going off, and
// the second call settles the result.
void ReportOutputDialog::updateEnabled()
{
    m_printerName->setEnabled(m_printer->isChecked());
    m_copies->setEnabled(m_printer->isChecked());
    m_file->setEnabled(m_pdf->isChecked());
    m_browse->setEnabled(m_pdf->isChecked());
    m_from->setEnabled(m_somePages->isChecked());
    m_to->setEnabled(m_somePages->isChecked());
}

void ReportOutputDialog::browse()
{
    // The overwrite question is left to accept(), which also covers typed names and asks about the
    // name after output() has added ".pdf".
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Tandrel CRM"), m_file->text(),
                                                      QStringLiteral("PDF 文件 (*.pdf)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    // Empty when the file dialog was cancelled: the old name stays.
    if (!file.isEmpty())
        m_file->setText(QDir::toNativeSeparators(file));
}

// Reads the form without checking it. The printer name and copies are filled in for every target,
// while the page range keeps ReportOutput's defaults unless a range was chosen.
ReportOutput ReportOutputDialog::output() const
{
    ReportOutput out;
    out.target = m_printer->isChecked() ? ReportOutput::Target::Printer
                 : m_pdf->isChecked()   ? ReportOutput::Target::Pdf
                                        : ReportOutput::Target::Preview;
    out.printerName = m_printerName->currentText();
    out.copies = m_copies->value();
    if (m_somePages->isChecked()) {
        out.fromPage = m_from->value();
        out.toPage = m_to->value();
    }
    // "out/list" gets the suffix and becomes "out/list.pdf", "list.PDF" stays as it is, and a
    // relative name is resolved against the current directory. An empty field stays empty, because
    // adding the suffix would hide from accept() that no name was given.
    QString file = QDir::fromNativeSeparators(m_file->text().trimmed());
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    out.pdfFile = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
    return out;
}

// Returning early keeps the dialog open with the input intact. The two page boxes do not limit
// each other, so a range such as 7 to 3 can be entered and is refused here whatever the target,
// while 5 to 5 is a valid single page.
void ReportOutputDialog::accept()
{
    const ReportOutput out = output();
    if (m_somePages->isChecked() && out.fromPage > out.toPage) {
        Msg::warning(this, QStringLiteral("起始页不能大于结束页"));
        return;
    }
    if (out.target == ReportOutput::Target::Pdf) {
        if (out.pdfFile.isEmpty()) {
            Msg::warning(this, QStringLiteral("请填写 PDF 文件名"));
            return;
        }
        const QFileInfo info(out.pdfFile);
        // Checked here because opening the file later does not create missing folders.
        if (!info.absoluteDir().exists()) {
            Msg::warning(this, QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(info.absolutePath())));
            return;
        }
        // Comes before the exists() check, because a folder with this name exists too and would
        // otherwise bring up the replace question.
        if (info.isDir()) {
            Msg::warning(this, QStringLiteral("请填写 PDF 文件名"));
            return;
        }
        if (info.exists()
            && !Msg::question(this, QStringLiteral("Tandrel CRM"),
                              QStringLiteral("文件 %1 已存在,要替换它吗?").arg(QDir::toNativeSeparators(out.pdfFile))))
            return;
    }
    QDialog::accept();
}
