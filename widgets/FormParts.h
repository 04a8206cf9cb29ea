#pragma once

#include <QString>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class RecordSet;

// Small pieces the record dialogs share.
namespace FormParts {

// A caption label, with a red "*" before it when the field is required. The
// label is the field's buddy, so the field carries the caption as its
// accessible name (a ValueLabel keeps its value as its name instead).
QLabel *caption(const QString &text, QWidget *field, bool required = false, QWidget *parent = nullptr);

// A one-line field with a maximum length (-1: none) and an object name.
QLineEdit *lineField(const QString &name, int maxLength, QWidget *parent);

// A pick-only drop-down over a lookup list (or any record set), showing
// `column`; it starts with no choice.
void showList(QComboBox *box, RecordSet *records, const QString &column);

// A drop-down bound to a stored text that may not be in its list: it shows
// any stored value but only takes a new one from the list.
void makePickOnlyShowingAnyText(QComboBox *box);

// Values for an insert: an empty field is stored as empty text, never as no
// value.
QVariantMap storedTexts(QVariantMap values);

// The grey hint line above telephone rows.
QLabel *phoneHint(QWidget *parent);

} // namespace FormParts
