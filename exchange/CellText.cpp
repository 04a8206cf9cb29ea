#include "exchange/CellText.h"

namespace CellText {

namespace {

bool startsFormula(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
           || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// True when `text` is any number of "'" followed by a formula character.
bool needsMark(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char('\''))
        ++i;
    return i < text.size() && startsFormula(text[i]);
}

} // namespace

QString guarded(const QString &text)
{
    return needsMark(text) ? QLatin1Char('\'') + text : text;
}

QString unguarded(const QString &text)
{
    return text.startsWith(QLatin1Char('\'')) && needsMark(text) ? text.mid(1) : text;
}

} // namespace CellText
