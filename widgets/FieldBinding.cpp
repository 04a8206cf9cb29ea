/*
 * Ties widgets to a column of the current row in both directions. follow() refreshes a widget on
 * the record set's signals, and the editable kinds write back through setValue(). Comparing the
 * texts, or listening to user edits only, keeps one direction from setting off the other without
 * end.
 */
#include "widgets/FieldBinding.h"

#include "data/RecordSet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace FieldBinding {

namespace {

// Calls `show` whenever the value under the field may have changed.
template <typename Widget, typename Show>
void follow(Widget *field, RecordSet *records, Show show)
{
    // The field is the context object, so these connections end when either side is destroyed.
    QObject::connect(records, &RecordSet::currentRowChanged, field, show);
    QObject::connect(records, &RecordSet::reopened, field, show);
    QObject::connect(records, &QAbstractItemModel::dataChanged, field, show);
    QObject::connect(records, &QAbstractItemModel::rowsRemoved, field, show);
    // Fills the field at once, without waiting for the first signal.
    show();
}

} // namespace

void bind(QLineEdit *field, RecordSet *records, const QString &column)
{
    follow(field, records, [=] {
        const QString text = records->text(column);
        // Setting an equal text again would move the cursor to the end while the user types.
        if (field->text() != text)
            field->setText(text);
    });
    // textEdited is emitted for user edits only, so the setText() above does not write back.
    QObject::connect(field, &QLineEdit::textEdited, records,
                     [=](const QString &text) { records->setValue(column, text); });
}

void bind(QPlainTextEdit *field, RecordSet *records, const QString &column)
{
    follow(field, records, [=] {
        const QString text = records->text(column);
        if (field->toPlainText() != text)
            field->setPlainText(text);
    });
    // textChanged also fires for setPlainText(), so the comparison is what stops a refresh from
    // being written back.
    QObject::connect(field, &QPlainTextEdit::textChanged, records, [=] {
        const QString text = field->toPlainText();
        if (records->text(column) != text)
            records->setValue(column, text);
    });
}

void bind(QComboBox *field, RecordSet *records, const QString &column)
{
    follow(field, records, [=] {
        const QString text = records->text(column);
        if (field->currentText() != text) {
            const int i = field->findText(text);
            // An editable box can show a text that is not in its list; if the text is an entry
            // too, its index is selected as well.
            if (field->isEditable() || i < 0)
                field->setEditText(text);
            if (i >= 0)
                field->setCurrentIndex(i);
            else if (!field->isEditable())
                field->setCurrentIndex(-1);  // the value is no entry of the list
        }
    });
    auto write = [=](const QString &text) {
        if (records->text(column) != text)
            records->setValue(column, text);
    };
    QObject::connect(field, &QComboBox::textActivated, records, write);
    // Looked at once, during binding: make the box editable before this call, or typed text is not
    // written.
    if (field->isEditable())
        QObject::connect(field, &QComboBox::editTextChanged, records, write);
}

void bind(QLabel *field, RecordSet *records, const QString &column)
{
    follow(field, records, [=] { field->setText(records->text(column)); });
}

} // namespace FieldBinding
