/*
 * Helpers that assemble forms: captioned grid rows, line fields, list boxes, the save and cancel
 * row and phone captions. Captions go through formCaption(), so labels and accessible names are
 * set in one place. storedTexts() stands apart and prepares values rather than widgets.
 */
#include "widgets/FormParts.h"

#include "data/RecordSet.h"
#include "widgets/FormCaption.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ValueLabel.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FormParts {

void addRow(QGridLayout *grid, int row, int side, const QString &caption, QWidget *field, bool required,
            QWidget *button)
{
    // Each side takes four columns: caption, field, button and a free one. Side 1 starts at column
    // 4, with its field in 5 and its button in 6.
    const int column = side * 4;
    grid->addWidget(formCaption(caption, field, required), row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1);
    if (button)
        grid->addWidget(button, row, column + 2);
}

QHash<QString, QLabel *> addValueRows(QGridLayout *grid, const QList<ValueRow> &rows, int minimumWidth)
{
    QHash<QString, QLabel *> values;
    for (const ValueRow &r : rows) {
        auto *value = new ValueLabel(grid->parentWidget());
        value->setObjectName(QString::fromLatin1(r.column));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(minimumWidth);
        // Value rows have no button, so a side takes three columns: side 1 has its caption in 3
        // and its value in 4. Column 2 is the gap, widened below. Do not mix these with addRow()
        // in one grid, as the columns differ.
        const int column = r.side * 3;
        grid->addWidget(formCaption(QString::fromUtf8(r.caption), value), r.row, column, Qt::AlignRight);
        grid->addWidget(value, r.row, column + 1);
        // If a column is listed twice, the map keeps the later label, though both are in the grid.
        values.insert(QString::fromLatin1(r.column), value);
    }
    grid->setColumnMinimumWidth(2, 16);
    return values;
}

QLineEdit *lineField(const QString &name, int maxLength, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // A negative length leaves Qt's own limit in place.
    if (maxLength >= 0)
        field->setMaxLength(maxLength);
    return field;
}

void showList(QComboBox *box, RecordSet *records, const QString &column)
{
    box->setModel(records);
    // A negative position falls back to the first column.
    box->setModelColumn(qMax(0, records->column(column)));
    // With a placeholder the box does not choose the first entry by itself
    // when its list fills.
    box->setPlaceholderText(QStringLiteral(" "));
    box->setCurrentIndex(-1);
    // A reopened record set may have its columns in another order, so the position is looked up
    // again by name.
    QObject::connect(records, &RecordSet::reopened, box, [box, records, column] {
        box->setModelColumn(qMax(0, records->column(column)));
    });
}

void makePickOnlyShowingAnyText(QComboBox *box)
{
    // Must come first: the box has no line edit until it is editable, and the completer and
    // read-only settings apply to that line.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setReadOnly(true);
    box->setPlaceholderText(QStringLiteral(" "));
}

QVariantMap storedTexts(QVariantMap values)
{
    for (QVariant &value : values) {
        // Turns a null string into an empty one that is not null. Values of other types, and
        // invalid ones, pass unchanged; the map is a copy, so the caller's own stays as it was.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            value = QStringLiteral("");
    }
    return values;
}

QHBoxLayout *saveRow(QDialog *dialog, RecordNavigator *navigator)
{
    navigator->setHint(RecordNavigator::Post, QStringLiteral("保存"));
    QObject::connect(navigator, &RecordNavigator::clicked, dialog, [dialog](RecordNavigator::Button b) {
        // Only the Post button closes the dialog; other navigator buttons leave it open.
        if (b == RecordNavigator::Post)
            dialog->accept();
    });
    auto *cancel = new QPushButton(QStringLiteral("取 消"), dialog);
    // Keeps Enter in a field from pressing cancel, as a dialog's push buttons are otherwise
    // automatic defaults.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(navigator);
    buttons->addStretch();
    buttons->addWidget(cancel);
    return buttons;
}

QLabel *phoneHint(QWidget *parent)
{
    auto *hint = new QLabel(QStringLiteral("区号   电话号码   分机号"), parent);
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    return hint;
}

QLabel *phoneCaption(const QString &caption, const QList<QLineEdit *> &parts, bool required, QWidget *parent)
{
    // Needs at least two parts: the second is the number itself and becomes the label's buddy. For
    // "电话:" the fields are named "电话区号", "电话" and, if there is a third, "电话分机号".
    QLabel *label = formCaption(caption, parts.at(1), required, parent);
    const QString name = captionName(caption);
    parts.at(0)->setAccessibleName(name + QStringLiteral("区号"));
    if (parts.size() > 2)
        parts[2]->setAccessibleName(name + QStringLiteral("分机号"));
    return label;
}

} // namespace FormParts
