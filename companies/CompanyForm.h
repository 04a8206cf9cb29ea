#pragma once

#include <QMap>
#include <QString>

class LookupEditors;
class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class PlainTextField;
class QWidget;

// The fields of a company, laid out as both company dialogs show them. The
// dialogs add their own rating field, rules and buttons.
struct CompanyForm {
    enum class Kind { New, Edit };

    CompanyForm(LookupEditors &lookups, QDialog *dialog, Kind kind);

    // One-line text fields by column: c1 ... c6, c8, c11, c12, c14, c15, c16.
    QMap<QString, QLineEdit *> lines;
    QComboBox *c7 = nullptr;  // 关系, vx8
    QComboBox *c9 = nullptr;  // 所属行业, vx6
    QComboBox *c10 = nullptr; // 销售规模, vx7
    PlainTextField *c13 = nullptr;

    // Where the dialog puts its rating field and its buttons.
    QGridLayout *ratingArea = nullptr;
    QGridLayout *buttonArea = nullptr;

    QLineEdit *line(const QString &column) const { return lines.value(column); }
};
