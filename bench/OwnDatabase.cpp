/*
 * Each placeholder adds its own value, so "a=:x or b=:x" becomes "a=? or b=?" with the value of
 * ":x" listed twice.
 */
#include "bench/OwnDatabase.h"

#include <QRegularExpression>

QString OwnDatabase::positional(const QString &sql, const QVariantMap &bindings, QVariantList *values)
{
    static const QRegularExpression placeholder(QStringLiteral(":[A-Za-z0-9_]+"));
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(sql))
        *values << bindings.value(m.captured());
    QString out = sql;
    return out.replace(placeholder, QStringLiteral("?"));
}
