#pragma once

#include <QDateTime>

// "Now" for the whole program. Tests set it; otherwise it is the system clock.
namespace Clock {
QDateTime now();
void setNow(const QDateTime &fixed);  // an invalid value returns to the system clock
} // namespace Clock
