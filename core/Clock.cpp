/*
 * Holds one replaceable time, initially invalid, which now() prefers to the system clock while it
 * is valid.
 */
#include "core/Clock.h"

namespace Clock {

namespace {
QDateTime &fixedNow()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

void setNow(const QDateTime &fixed)
{
    fixedNow() = fixed;
}

} // namespace Clock
