#include "products/ProductForm.h"

#include "widgets/FormCaption.h"
#include "widgets/NumberField.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace ProductForm {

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
