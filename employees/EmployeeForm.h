#pragma once

#include <QHash>
#include <QString>

class LookupEditors;
class TData_in;
class DatePicker;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class PlainTextField;
class QWidget;

// The fields of the new-employee and edit-employee windows, which share
// their groups and captions.
struct EmployeeForm {
    QHash<QString, QLineEdit *> texts;  // one-line fields by column (u17, u18 when editing)
    QComboBox *sex = nullptr;           // u20
    QComboBox *status = nullptr;        // u19, list vx17
    QComboBox *department = nullptr;    // u5, list vx18
    QComboBox *position = nullptr;      // u4, list vx19
    DatePicker *joined = nullptr;    // u17 (new employee only)
    DatePicker *confirmed = nullptr; // u18 (new employee only)
    PlainTextField *notes = nullptr;    // u21

    // Builds the four groups into `layout`. The edit window marks nothing
    // required and shows the dates as text fields.
    void build(TData_in *data, LookupEditors &lookups, QWidget *window, QBoxLayout *layout, bool editing);
};
