/*
 * Edits the current row of atc1_all through form fields bound directly to its columns, so no
 * values are copied in or out by hand. The Post button writes the row; if that succeeds, saved()
 * reloads the list, closes the dialog and returns to the list view. Every other way out passes
 * through done(), which cancels the pending edit.
 */
#include "customers/Tedit_lianxiren.h"

#include "customers/CustomerForm.h"
#include "customers/Navigation.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FieldBinding.h"
#include "widgets/FormParts.h"
#include "widgets/PlainTextField.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tedit_lianxiren::Tedit_lianxiren(TData_in *data, LookupEditors &lookups, Navigation *navigation,
                                 QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_navigation(navigation)
    , m_form(new CustomerForm(lookups, this, CustomerForm::Kind::Edit))
    , m_save(new RecordNavigator(RecordNavigator::Post, this))
{
    setObjectName(QStringLiteral("edit_lianxiren"));
    setWindowTitle(QStringLiteral("修改客户"));

    TData_in *d = data;
    RecordSet *customers = d->atc1_all;
    FormParts::makePickOnlyShowingAnyText(m_form->a13);
    FormParts::makePickOnlyShowingAnyText(m_form->a26);
    FormParts::showList(m_form->a13, d->vx(1), QStringLiteral("mc1"));
    FormParts::showList(m_form->a26, d->vx(2), QStringLiteral("mc1"));

    m_form->installTypingRules();

    // The map's keys serve as column names, so a line edit added to the form's map is bound
    // without further code here. Fields outside the map are bound one by one below.
    for (auto it = m_form->lines.cbegin(); it != m_form->lines.cend(); ++it)
        FieldBinding::bind(it.value(), customers, it.key());
    FieldBinding::bind(m_form->a17, customers, QStringLiteral("a17"));
    FieldBinding::bind(m_form->a12, customers, QStringLiteral("a12"));
    FieldBinding::bind(m_form->a11, customers, QStringLiteral("a11"));
    FieldBinding::bind(m_form->a13, customers, QStringLiteral("a13"));
    FieldBinding::bind(m_form->a26, customers, QStringLiteral("a26"));
    FieldBinding::bind(m_form->companyName, customers, QStringLiteral("a18"));

    m_save->setObjectName(QStringLiteral("saveNavigator"));
    m_save->setRecordSet(customers);
    m_save->setHint(RecordNavigator::Post, QStringLiteral("保存"));
    // The check relies on the write having been tried by the time clicked arrives.
    connect(m_save, &RecordNavigator::clicked, this, [this, customers](RecordNavigator::Button b) {
        // A failed write keeps the row in editing state and the dialog open.
        if (b == RecordNavigator::Post && !customers->isEditing())
            saved();
    });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    // Push buttons in a dialog are auto-default; switching that off keeps Enter in a field from
    // pressing 取消.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_form->buttonArea->addWidget(m_save);
    m_form->buttonArea->addWidget(cancel);
}

// Runs before the base class destroys the child widgets, so they still exist while the form is
// deleted.
Tedit_lianxiren::~Tedit_lianxiren()
{
    delete m_form;
}

int Tedit_lianxiren::exec()
{
    m_form->setExpanded(false);
    return QDialog::exec();
}

// Called only after a successful write. Without a navigation object the dialog just closes and the
// view stays as it is.
void Tedit_lianxiren::saved()
{
    // The full list, newest first, whatever subset was listed before.
    m_data->atc1_all->rerun();
    accept();
    if (m_navigation)
        m_navigation->showView(Navigation::View::CustomerList);
}

// reject() and accept() both end here, which makes it the one place to undo. Only a row in Edit
// state is cancelled; an accepted result leaves the set untouched.
void Tedit_lianxiren::done(int result)
{
    RecordSet *customers = m_data->atc1_all;
    if (result == QDialog::Rejected && customers->state() == RecordSet::State::Edit)
        customers->cancel();
    QDialog::done(result);
}
