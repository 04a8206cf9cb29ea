/*
 * Builds the fixed priority and duration lists offered by both the new-activity and the activity
 * search windows.
 */
#include "activities/ActivityChoices.h"

namespace ActivityChoices {

QStringList priorities()
{
    return {QStringLiteral("高"), QStringLiteral("中"), QStringLiteral("低")};
}

QStringList durations()
{
    // Tnew_sell::reset() preselects "1小时" by its text, so keep the two in step.
    return {QStringLiteral("0分"),   QStringLiteral("5分"),   QStringLiteral("10分"),  QStringLiteral("15分"),
            QStringLiteral("30分"),  QStringLiteral("45分"),  QStringLiteral("1小时"), QStringLiteral("2小时"),
            QStringLiteral("3小时"), QStringLiteral("8小时"), QStringLiteral("1天"),   QStringLiteral("5天"),
            QStringLiteral("30天")};
}

} // namespace ActivityChoices
