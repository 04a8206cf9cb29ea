#pragma once

#include <QDateEdit>

// A date picker showing yyyy-MM-dd that keeps the chosen date as that text.
class IsoDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit IsoDatePicker(QWidget *parent = nullptr);

    // Sets the picker and the kept text to today (Clock::now()).
    void setToday();
    // The date as stored: the picker's displayed text, yyyy-MM-dd.
    QString keptText() const { return m_kept; }

private:
    QString m_kept;
};
