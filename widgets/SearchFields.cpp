#include "widgets/SearchFields.h"

#include "data/RecordSet.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SearchFields {

QLineEdit *text(QWidget *parent, const QString &name, int maxLength)
{
    auto *field = new QLineEdit(parent);
    field->setAccessibleName(name);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    return field;
}

QLineEdit *filtered(QWidget *parent, const QString &name, int maxLength, KeyFilter::Rule rule,
                    bool beep)
{
    QLineEdit *field = text(parent, name, maxLength);
    KeyFilter::install(field, rule, beep);
    return field;
}

QLabel *caption(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

void addRow(QGridLayout *grid, const QString &text, QWidget *field, int column)
{
    // The first free row of this pair of columns.
    int row = 0;
    while (grid->itemAtPosition(row, column) || grid->itemAtPosition(row, column + 1))
        ++row;
    grid->addWidget(caption(text, field), row, column);
    grid->addWidget(field, row, column + 1);
}

QLabel *phoneHint(QWidget *parent)
{
    auto *hint = new QLabel(QStringLiteral("区号   电话号码   分机号"), parent);
    hint->setStyleSheet(QStringLiteral("color: gray"));
    return hint;
}

QComboBox *list(QWidget *parent, const QString &name, RecordSet *records, const QString &column)
{
    auto *box = new QComboBox(parent);
    box->setAccessibleName(name);
    box->setModel(records);
    box->setModelColumn(qMax(0, records->column(column)));
    box->setCurrentIndex(-1);
    return box;
}

QComboBox *choice(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setAccessibleName(name);
    box->setEditable(true);
    // Typed text is a criterion, not a new entry of the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Searched as typed: no completion to the first entry that begins so.
    box->setCompleter(nullptr);
    box->addItems(items);
    clear(box);
    return box;
}

void clear(QComboBox *box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->clearEditText();
}

QString textOf(const QComboBox *box)
{
    return box->currentText();
}

QPushButton *searchButton(QDialog *dialog)
{
    auto *button = new QPushButton(QStringLiteral("搜 索"), dialog);
    button->setDefault(true);
    button->setAutoDefault(true);
    return button;
}

} // namespace SearchFields
