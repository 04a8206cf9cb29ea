#pragma once

#include <QString>

class NumberField;
class QGridLayout;
class QToolButton;
class QWidget;

// Pieces shared by the product dialogs, which have the same layout.
namespace ProductForm {

// A price or stock field.
NumberField *numberField(const QString &objectName, QWidget *parent);
// Adds caption + field (+ button) in row `row` of the left (0) or right (1) column.
void addRow(QGridLayout *grid, int row, int side, const QString &caption, QWidget *field,
            bool required = false, QToolButton *button = nullptr);

} // namespace ProductForm
