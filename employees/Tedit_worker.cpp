/*
 * Binds the shared employee form to the record set the list uses, so the dialog works on its
 * current record and needs no employee passed in. The navigator is created with Post and attached
 * to the same set.
 */
#include "employees/Tedit_worker.h"

#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FieldBinding.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"
#include "widgets/PlainTextField.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

Tedit_worker::Tedit_worker(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_navigator(new RecordNavigator(RecordNavigator::Post, this))
{
    setObjectName(QStringLiteral("edit_worker"));
    setWindowTitle(QStringLiteral("编辑员工资料"));
    auto *layout = new QVBoxLayout(this);
    m_form.build(data, lookups, this, layout, true);

    RecordSet *employees = data->utm1_all;
    // Covers the dates too: in editing mode the form puts u17 and u18 into `texts`. The widgets
    // bound below aren't in the hash.
    for (auto it = m_form.texts.cbegin(); it != m_form.texts.cend(); ++it)
        FieldBinding::bind(it.value(), employees, it.key());
    FieldBinding::bind(m_form.sex, employees, QStringLiteral("u20"));
    FieldBinding::bind(m_form.status, employees, QStringLiteral("u19"));
    FieldBinding::bind(m_form.department, employees, QStringLiteral("u5"));
    FieldBinding::bind(m_form.position, employees, QStringLiteral("u4"));
    FieldBinding::bind(m_form.notes, employees, QStringLiteral("u21"));

    m_navigator->setRecordSet(employees);
    layout->addLayout(FormParts::saveRow(this, m_navigator));
    makeFixedWindow(this, QSize(640, 620));
}

// Cancels the record set's pending edit before closing; Escape also arrives here through QDialog.
void Tedit_worker::reject()
{
    m_data->utm1_all->cancel();
    QDialog::reject();
}
