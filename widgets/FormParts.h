#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;
class RecordNavigator;
class RecordSet;

// Small pieces the record dialogs share.
namespace FormParts {

// One row of a form grid of two sides, each four columns wide: the caption
// (right-aligned, a red "*" before it when required), the field, the field's
// button if any, a gap. `side` is 0 (left) or 1 (right).
void addRow(QGridLayout *grid, int row, int side, const QString &caption, QWidget *field, bool required = false,
            QWidget *button = nullptr);

// A row of a detail window: the value of `column` under `caption`, in row
// `row` of the left (0) or right (1) side.
struct ValueRow {
    const char *column;
    const char *caption;
    int row;
    int side;
};

// Fills `grid` with a selectable ValueLabel per row, named by its column and
// at least `minimumWidth` wide, its caption right-aligned before it; each side
// is three columns wide (caption, value, a gap). Returns the values by column.
QHash<QString, QLabel *> addValueRows(QGridLayout *grid, const QList<ValueRow> &rows, int minimumWidth);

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

// The save row of an edit dialog: `navigator` (its post button hinted "保存";
// a post that succeeds accepts the dialog) and "取 消", which rejects it.
QHBoxLayout *saveRow(QDialog *dialog, RecordNavigator *navigator);

// The grey hint line above telephone rows.
QLabel *phoneHint(QWidget *parent);

// The caption of a telephone row: area code, number and, when there are three
// parts, extension. The caption names the number (formCaption); the area code
// and the extension are named after it ("电话区号", "电话分机号").
QLabel *phoneCaption(const QString &caption, const QList<QLineEdit *> &parts, bool required, QWidget *parent);

} // namespace FormParts
