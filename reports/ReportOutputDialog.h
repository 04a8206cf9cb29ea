#pragma once

#include "reports/ReportRunner.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The output options asked before a report runs: printer, preview or PDF
// file; copies; page range. Titled "Tandrel CRM".
class ReportOutputDialog : public QDialog {
    Q_OBJECT
public:
    // `reportTitle` names the report; `suggestedFile` is the PDF file offered.
    ReportOutputDialog(const QString &reportTitle, const QString &suggestedFile, QWidget *parent = nullptr);

    ReportOutput output() const;

    void accept() override;

private:
    void updateEnabled();
    void browse();

    QRadioButton *m_printer;
    QRadioButton *m_preview;
    QRadioButton *m_pdf;
    QComboBox *m_printerName;
    QLineEdit *m_file;
    QToolButton *m_browse;
    QSpinBox *m_copies;
    QRadioButton *m_allPages;
    QRadioButton *m_somePages;
    QSpinBox *m_from;
    QSpinBox *m_to;
};
