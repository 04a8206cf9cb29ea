#pragma once

#include <QDialog>
#include <QHash>

class TData_in;
class LookupEditors;
class QComboBox;
class QLabel;
class ValueLabel;
class QPlainTextEdit;
class RecordSet;

// The "跟进销售分析" window: shows one analysis and moves it to a new stage.
class Tover_fenxi : public QDialog {
    Q_OBJECT
public:
    Tover_fenxi(TData_in *data, LookupEditors &lookups, QWidget *parent = nullptr);

    // Takes the texts of the current row of `analyses` (hid, h2 ... h14).
    // Callers do nothing when the record set holds no row.
    void setAnalysis(const RecordSet &analyses);
    QString shownText(const QString &column) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followUp();

    TData_in *m_data;
    LookupEditors &m_lookups;
    QString m_hid;
    QHash<QString, QLabel *> m_values;
    ValueLabel *m_customer;
    QPlainTextEdit *m_details;
    QComboBox *m_newStage;
};
