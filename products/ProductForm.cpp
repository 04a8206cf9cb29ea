#include "products/ProductForm.h"

#include "app/Forms.h"
#include "data/TData_in.h"
#include "widgets/FormCaption.h"
#include "widgets/NumberField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace ProductForm {

QComboBox *lookupDropDown(Forms &forms, int list, const QString &objectName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    RecordSet *entries = forms.Data_in->vx(list);
    box->setModel(entries);
    box->setModelColumn(entries->column(QStringLiteral("mc1")));
    box->setCurrentIndex(-1);
    box->setMinimumWidth(150);
    return box;
}

NumberField *numberField(const QString &objectName, QWidget *parent)
{
    auto *field = new NumberField(parent);
    field->setObjectName(objectName);
    field->setBeepOnRefusedKey(true);
    return field;
}

void addRow(QGridLayout *grid, int row, int side, const QString &caption, QWidget *field, bool required,
            QToolButton *button)
{
    const int column = side * 4;
    grid->addWidget(formCaption(caption, field, required), row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1);
    if (button)
        grid->addWidget(button, row, column + 2);
}

} // namespace ProductForm
