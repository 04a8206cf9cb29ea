/*
 * Keeps the shown date as text, renewed on every dateChanged; setToday() also writes it directly,
 * since setting an equal date emits no signal.
 */
#include "widgets/IsoDatePicker.h"

#include "core/Clock.h"

IsoDatePicker::IsoDatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, [this] { m_kept = text().left(19); });
    setToday();
}

void IsoDatePicker::setToday()
{
    setDate(Clock::now().date());
    m_kept = date().toString(QStringLiteral("yyyy-MM-dd"));
}
