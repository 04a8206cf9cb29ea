#include "widgets/DateTimePickers.h"

namespace {
const QString DateForm = QStringLiteral("yyyy-MM-dd");
const QString TimeForm = QStringLiteral("HH:mm");
} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(DateForm);
    setCalendarPopup(true);
}

QString DatePicker::storedText() const
{
    return date().toString(DateForm);
}

TimePicker::TimePicker(QWidget *parent)
    : QTimeEdit(parent)
{
    setDisplayFormat(TimeForm);
}

QString TimePicker::storedText() const
{
    return time().toString(TimeForm);
}
