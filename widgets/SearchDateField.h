#pragma once

#include <QDateEdit>

// A date picker (yyyy-MM-dd) for search criteria. Besides its date it keeps a
// criterion text that stays empty until the picker is changed and then is the
// displayed date, so a picker merely showing a date restricts nothing.
class SearchDateField : public QDateEdit {
    Q_OBJECT
public:
    explicit SearchDateField(QWidget *parent = nullptr);

    QString keptText() const { return m_kept; }
    // Empties the criterion; the picker keeps its date.
    void forget() { m_kept.clear(); }
    // The picker shows today (Clock::now()), the criterion is empty.
    void resetToToday();

private:
    QString m_kept;
};
