#pragma once

#include "widgets/KeyFilter.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RecordSet;

// Building blocks of the search dialogs. Each field carries its caption as its
// accessible name.
namespace SearchFields {

// A one-line text field; `maxLength` 0 means no limit.
QLineEdit *text(QWidget *parent, const QString &name, int maxLength = 0);
// A one-line text field taking only the keys of `rule`.
QLineEdit *filtered(QWidget *parent, const QString &name, int maxLength, KeyFilter::Rule rule,
                    bool beep = false);
// A caption for `buddy`.
QLabel *caption(const QString &text, QWidget *buddy);
// Adds a row "caption: field" below the rows of `grid`, at `column` (0, 2 ...).
void addRow(QGridLayout *grid, const QString &text, QWidget *field, int column = 0);
// The grey hint line above telephone rows.
QLabel *phoneHint(QWidget *parent);
// A pick-only drop-down over `records`, showing `column`; nothing chosen.
QComboBox *list(QWidget *parent, const QString &name, RecordSet *records, const QString &column);
// A drop-down offering `items` that also takes typed text; empty.
QComboBox *choice(QWidget *parent, const QString &name, const QStringList &items);
// No entry chosen and no text.
void clear(QComboBox *box);
// The displayed entry or typed text; empty when nothing is chosen.
QString textOf(const QComboBox *box);
// The "搜 索" button, the dialog's default button.
QPushButton *searchButton(QDialog *dialog);

} // namespace SearchFields
