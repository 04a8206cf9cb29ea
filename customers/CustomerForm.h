#pragma once

#include <QMap>
#include <QString>

class LookupEditors;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class PlainTextField;
class RatingButtons;

// The fields of a customer as both customer dialogs lay them out: 基本信息,
// 所属, 描述, 评级 and the supplementary group below the compact height. The
// dialogs add their own rules, bindings and buttons.
struct CustomerForm {
    enum class Kind { New, Edit };

    static constexpr int CompactHeight = 336;
    static constexpr int ExpandedHeight = 523;
    static constexpr int Width = 640;

    CustomerForm(LookupEditors &lookups, QDialog *dialog, Kind kind);

    // Compact: the supplementary group lies below the visible area, disabled.
    void setExpanded(bool expanded);
    // What each field of a customer takes as it is typed: digits for the
    // numbers, no spaces in names, e-mail and the like.
    void installTypingRules();

    // One-line text fields by column: a1 ... a10, a15, a16, a19 ... a24, a27, a28.
    QMap<QString, QLineEdit *> lines;
    QComboBox *a12 = nullptr;  // title, free text
    QComboBox *a13 = nullptr;  // 部门, vx1
    QComboBox *a26 = nullptr;  // 职务, vx2
    PlainTextField *a17 = nullptr;

    // New form: 公司 drop-down, its new-company button, the grade buttons.
    QComboBox *company = nullptr;
    QToolButton *newCompany = nullptr;
    RatingButtons *rating = nullptr;
    // Edit form: the company name as text, the grade drop-down.
    QLabel *companyName = nullptr;
    QComboBox *a11 = nullptr;

    QGroupBox *supplement = nullptr;
    QPushButton *supplementButton = nullptr;
    QHBoxLayout *buttonArea = nullptr;  // the dialog's save and cancel buttons

    QLineEdit *line(const QString &column) const { return lines.value(column); }

private:
    QDialog *m_dialog;
};
