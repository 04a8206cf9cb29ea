#pragma once

#include <QDialog>

class TData_in;
class QLabel;
class ValueLabel;
class QPlainTextEdit;
class RecordSet;

// The "结束销售活动" window: closes an open activity.
class Tover_sell : public QDialog {
    Q_OBJECT
public:
    explicit Tover_sell(TData_in *data, QWidget *parent = nullptr);

    // True when the current activity of `vtv1` exists and is not closed yet;
    // callers offer closing only then.
    static bool canClose(const RecordSet &vtv1);
    // Copies the current activity of `vtv1` into the window.
    void setActivity(const RecordSet &vtv1);

private:
    void finish();

    TData_in *m_data;
    QString m_eid;  // hidden
    QString m_e4;   // hidden
    ValueLabel *m_sentence;
    ValueLabel *m_kind;
    ValueLabel *m_target;
    ValueLabel *m_duration;
    ValueLabel *m_priority;
    QPlainTextEdit *m_details;
};
