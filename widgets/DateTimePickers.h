#pragma once

#include <QDateEdit>
#include <QTimeEdit>

// The date picker of every window: it shows and stores the date as
// "yyyy-MM-dd" (2008-03-07), edits it section by section from the keyboard and
// opens a calendar from its arrow. It starts on today (Clock::now()).
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    // Shows today (Clock::now()).
    void setToday();
    // The date text to store: exactly what the picker shows.
    QString storedText() const;
};

// A date picker of a search dialog. It knows whether its date changed since it
// was last reset: only then is the date a criterion, so a picker merely showing
// a date restricts nothing. A change and a change back still counts.
class SearchDateField : public DatePicker {
    Q_OBJECT
public:
    explicit SearchDateField(QWidget *parent = nullptr);
    bool touched() const { return m_touched; }
    // The date text once touched, else empty (no criterion).
    QString criterion() const;
    // Untouched again; the picker keeps its date.
    void forget() { m_touched = false; }
    // Shows today, untouched.
    void resetToToday();

private:
    bool m_touched = false;
};

// A time picker showing and storing hours and minutes as "HH:mm" (09:05).
class TimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimePicker(QWidget *parent = nullptr);
    // The time text to store: exactly what the picker shows.
    QString storedText() const;
};
