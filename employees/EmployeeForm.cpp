/*
 * Creates the input widgets of an employee record, grouped into four boxes stacked in the caller's
 * layout, and leaves pointers to them in the form for the owning window to read or bind. One-line
 * fields go into a hash keyed by column name, while combo boxes, date pickers and the notes field
 * have members of their own. A single flag switches the required marks and the kind of date field.
 * Qt's parent chain owns the widgets, so the form's pointers are valid only while the window's
 * group boxes live.
 */
#include "employees/EmployeeForm.h"

#include "data/TData_in.h"
#include "lookups/LookupListButton.h"
#include "lookups/LookupLists.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/PlainTextField.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>

using FormParts::addRow;

// Call this once per form: a second call would add another set of groups and point the members at
// the new widgets. `window` parents the group boxes, and `layout` receives them only at the end,
// after they are filled.
void EmployeeForm::build(TData_in *data, LookupEditors &lookups, QWidget *window, QBoxLayout *layout, bool editing)
{
    const bool required = !editing;
    // Uses the column name both as object name and as key in `texts`, so code that walks the hash
    // gets field and column together. A repeated column would replace the earlier entry, leaving
    // that widget visible but unreachable through the hash.
    auto text = [this](const char *column, QWidget *parent) {
        auto *field = new QLineEdit(parent);
        field->setObjectName(QString::fromLatin1(column));
        texts.insert(QString::fromLatin1(column), field);
        return field;
    };

    auto *basics = new QGroupBox(QStringLiteral("基本信息"), window);
    auto *basicGrid = new QGridLayout(basics);
    addRow(basicGrid, 0, 0, QStringLiteral("中文名:"), text("u1", basics), required);
    addRow(basicGrid, 1, 0, QStringLiteral("英文名:"), text("u2", basics), false);
    sex = new QComboBox(basics);
    sex->setObjectName(QStringLiteral("u20"));
    // Editable, so the text may be something other than the two listed choices; code reading it
    // can't assume an index of 0 or 1.
    sex->setEditable(true);
    sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    sex->setCurrentIndex(0);
    addRow(basicGrid, 2, 0, QStringLiteral("性  别:"), sex, required);
    addRow(basicGrid, 3, 0, QStringLiteral("民  族:"), text("u6", basics), false);
    addRow(basicGrid, 4, 0, QStringLiteral("身份证号:"), text("u8", basics), required);
    addRow(basicGrid, 0, 1, QStringLiteral("学    历:"), text("u9", basics), false);
    addRow(basicGrid, 1, 1, QStringLiteral("毕业学校:"), text("u10", basics), false);
    addRow(basicGrid, 2, 1, QStringLiteral("所学专业:"), text("u11", basics), false);
    addRow(basicGrid, 3, 1, QStringLiteral("工作年限:"), text("u12", basics), false);
    addRow(basicGrid, 4, 1, QStringLiteral("籍    贯:"), text("u7", basics), false);
    basicGrid->setColumnMinimumWidth(3, 16);

    auto *work = new QGroupBox(QStringLiteral("工作信息"), window);
    auto *workGrid = new QGridLayout(work);
    // The list number must agree between a drop-down and its button below: 17 with u19, 18 with
    // u5, 19 with u4. A mismatch would open the editor of another list.
    status = LookupLists::dropDown(data, 17, QStringLiteral("u19"), 140, work);
    department = LookupLists::dropDown(data, 18, QStringLiteral("u5"), 140, work);
    position = LookupLists::dropDown(data, 19, QStringLiteral("u4"), 140, work);
    addRow(workGrid, 0, 0, QStringLiteral("状  态:"), status, required, new LookupListButton(lookups, 17, work));
    addRow(workGrid, 1, 0, QStringLiteral("部  门:"), department, false, new LookupListButton(lookups, 18, work));
    addRow(workGrid, 2, 0, QStringLiteral("职  务:"), position, false, new LookupListButton(lookups, 19, work));
    QWidget *joinedField = nullptr;
    QWidget *confirmedField = nullptr;
    // When editing, u17 and u18 join `texts`, and `joined` and `confirmed` stay null. For a new
    // employee it is the reverse: the pickers are set and the hash lacks both keys, so callers
    // must know which mode they built.
    if (editing) {
        joinedField = text("u17", work);
        confirmedField = text("u18", work);
    } else {
        joined = new DatePicker(work);
        joined->setObjectName(QStringLiteral("u17"));
        confirmed = new DatePicker(work);
        confirmed->setObjectName(QStringLiteral("u18"));
        joinedField = joined;
        confirmedField = confirmed;
    }
    addRow(workGrid, 0, 1, QStringLiteral("入司时间:"), joinedField, false);
    addRow(workGrid, 1, 1, QStringLiteral("转正时间:"), confirmedField, false);
    workGrid->setColumnMinimumWidth(3, 16);

    auto *contact = new QGroupBox(QStringLiteral("联系方式"), window);
    auto *contactGrid = new QGridLayout(contact);
    addRow(contactGrid, 0, 0, QStringLiteral("居住地:"), text("u13", contact), false);
    addRow(contactGrid, 1, 0, QStringLiteral("邮 编:"), text("u14", contact), false);
    addRow(contactGrid, 2, 0, QStringLiteral("电  话:"), text("u15", contact), false);
    addRow(contactGrid, 0, 1, QStringLiteral("手 机:"), text("u16", contact), false);
    QLineEdit *mail = text("u22", contact);
    KeyFilter::install(mail, KeyFilter::Rule::NoSpace);
    addRow(contactGrid, 1, 1, QStringLiteral("E-mail:"), mail, false);
    contactGrid->setColumnMinimumWidth(3, 16);

    auto *notesBox = new QGroupBox(QStringLiteral("备注"), window);
    notes = new PlainTextField(notesBox);
    notes->setObjectName(QStringLiteral("u21"));
    notes->setAccessibleName(QStringLiteral("备注"));
    auto *notesLayout = new QVBoxLayout(notesBox);
    notesLayout->addWidget(notes);

    layout->addWidget(basics);
    layout->addWidget(work);
    layout->addWidget(contact);
    // The only group with a stretch factor, so spare window height goes to the notes.
    layout->addWidget(notesBox, 1);
}
