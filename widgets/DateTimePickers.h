#pragma once

#include <QDateEdit>
#include <QTimeEdit>

// A date picker showing and storing the date as "yyyy-MM-dd" (2008-03-07).
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    // The date text to store: exactly what the picker shows.
    QString storedText() const;
};

// A time picker showing and storing hours and minutes as "HH:mm" (09:05).
class TimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimePicker(QWidget *parent = nullptr);
    // The time text to store: exactly what the picker shows.
    QString storedText() const;
};
