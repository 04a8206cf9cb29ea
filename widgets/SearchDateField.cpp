#include "widgets/SearchDateField.h"

#include "core/Clock.h"

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// The criterion is at most as long as a date-time text.
constexpr int MaxKeptLength = 19;
} // namespace

SearchDateField::SearchDateField(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(DateFormat);
    setCalendarPopup(true);
    setDate(Clock::now().date());
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        m_kept = date.toString(DateFormat).left(MaxKeptLength);
    });
}

void SearchDateField::resetToToday()
{
    setDate(Clock::now().date());
    forget();
}
