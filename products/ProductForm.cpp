/*
 * Makes the number fields of the product dialogs, named by the caller and beeping at refused keys.
 */
#include "products/ProductForm.h"

#include "widgets/NumberField.h"

namespace ProductForm {

NumberField *numberField(const QString &objectName, QWidget *parent)
{
    auto *field = new NumberField(parent);
    field->setObjectName(objectName);
    field->setBeepOnRefusedKey(true);
    return field;
}

} // namespace ProductForm
