#pragma once

#include <QString>

class NumberField;
class QWidget;

// Pieces shared by the product dialogs, which have the same layout.
namespace ProductForm {

// A price or stock field.
NumberField *numberField(const QString &objectName, QWidget *parent);

} // namespace ProductForm
