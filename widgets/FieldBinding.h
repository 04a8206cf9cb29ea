#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordSet;

// Binds a field to a column of a shared record set: the field shows the
// current row's value, and typing into it edits the row in place.
namespace FieldBinding {
void bind(QLineEdit *field, RecordSet *records, const QString &column);
void bind(QPlainTextEdit *field, RecordSet *records, const QString &column);
// The drop-down's text is the column's value (lookup drop-downs store texts).
void bind(QComboBox *field, RecordSet *records, const QString &column);
// Read-only display.
void bind(QLabel *field, RecordSet *records, const QString &column);
} // namespace FieldBinding
