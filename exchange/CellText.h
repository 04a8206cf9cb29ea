#pragma once

#include <QString>

// Texts in files that a spreadsheet opens. A text that starts with "=", "+",
// "-", "@", a tab or a carriage return would be taken for a formula by a
// spreadsheet that opens a CSV file; such a text is written after a "'", the
// mark spreadsheets show as "this is text", and read back without it. A text
// that already starts with "'"s before one of those characters gets one more,
// so that every text reads back as it was.
namespace CellText {

QString guarded(const QString &text);
QString unguarded(const QString &text);

// Whole numbers a spreadsheet keeps exactly (a double's 53 bits).
inline constexpr qint64 ExactNumberLimit = (qint64(1) << 53);

} // namespace CellText
