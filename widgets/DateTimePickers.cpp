/*
 * Date and time editors whose display format doubles as their storage format, so shown and stored
 * text cannot drift apart. The search variant adds a flag, raised by the date-changed signal, that
 * decides whether its date counts.
 */
#include "widgets/DateTimePickers.h"

#include "core/Clock.h"

namespace {
const QString DateForm = QStringLiteral("yyyy-MM-dd");
const QString TimeForm = QStringLiteral("HH:mm");
} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(DateForm);
    setCalendarPopup(true);
    setToday();
}

void DatePicker::setToday()
{
    setDate(Clock::now().date());
}

QString DatePicker::storedText() const
{
    return date().toString(DateForm);
}

SearchDateField::SearchDateField(QWidget *parent)
    : DatePicker(parent)
{
    // Connected after the base constructor has set today, so the starting date does not count as a
    // change.
    connect(this, &QDateEdit::dateChanged, this, [this] { m_touched = true; });
}

QString SearchDateField::criterion() const
{
    return m_touched ? storedText() : QString();
}

void SearchDateField::resetToToday()
{
    // Setting the date may raise the flag, so it is cleared afterwards.
    setToday();
    forget();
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
