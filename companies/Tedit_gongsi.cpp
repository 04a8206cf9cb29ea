/*
 * Edits the current row of atc2_all through widgets bound directly to its columns, so no step
 * copies values back on saving. The navigator's Post button writes the row, and the dialog accepts
 * only when the set has left its editing state. Leaving by rejection goes through done(), which
 * cancels an edit that is still open before the window closes.
 */
#include "companies/Tedit_gongsi.h"

#include "companies/CompanyForm.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FieldBinding.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormCaption.h"
#include "widgets/FormParts.h"
#include "widgets/PlainTextField.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tedit_gongsi::Tedit_gongsi(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_form(new CompanyForm(lookups, this, CompanyForm::Kind::Edit))
    , m_rating(new QComboBox(this))
    , m_save(new RecordNavigator(RecordNavigator::Post, this))
{
    setObjectName(QStringLiteral("edit_gongsi"));
    setWindowTitle(QStringLiteral("修改公司信息"));

    TData_in *d = data;
    RecordSet *companies = d->atc2_all;
    for (QComboBox *box : {m_form->c7, m_form->c9, m_form->c10})
        FormParts::makePickOnlyShowingAnyText(box);
    FormParts::showList(m_form->c9, d->vx(6), QStringLiteral("mc1"));
    FormParts::showList(m_form->c10, d->vx(7), QStringLiteral("mc1"));
    FormParts::showList(m_form->c7, d->vx(8), QStringLiteral("mc1"));

    m_rating->setObjectName(QStringLiteral("c17"));
    m_rating->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5")});
    FormParts::makePickOnlyShowingAnyText(m_rating);
    m_form->ratingArea->addWidget(formCaption(QStringLiteral("评    级:"), m_rating, false, this), 0, 0);
    m_form->ratingArea->addWidget(m_rating, 0, 1);

    // The map's key doubles as the column name, so a line edit added to lines is bound here
    // without further code.
    for (auto it = m_form->lines.cbegin(); it != m_form->lines.cend(); ++it)
        FieldBinding::bind(it.value(), companies, it.key());
    FieldBinding::bind(m_form->c13, companies, QStringLiteral("c13"));
    FieldBinding::bind(m_form->c7, companies, QStringLiteral("c7"));
    FieldBinding::bind(m_form->c9, companies, QStringLiteral("c9"));
    FieldBinding::bind(m_form->c10, companies, QStringLiteral("c10"));
    FieldBinding::bind(m_rating, companies, QStringLiteral("c17"));

    m_save->setObjectName(QStringLiteral("saveNavigator"));
    m_save->setRecordSet(companies);
    m_save->setHint(RecordNavigator::Post, QStringLiteral("保存"));
    // The test needs the post to have been tried by the time clicked arrives; with an earlier
    // signal the row would still be editing and the dialog would stay open.
    connect(m_save, &RecordNavigator::clicked, this, [this, companies](RecordNavigator::Button b) {
        // A failed write keeps the row in editing state and the dialog open.
        if (b == RecordNavigator::Post && !companies->isEditing())
            accept();
    });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press 取消 and drop the
    // edits.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_form->buttonArea->addWidget(m_save, 0, 0);
    m_form->buttonArea->addWidget(cancel, 0, 1);

    makeFixedWindow(this, QSize(620, 470));
}

Tedit_gongsi::~Tedit_gongsi()
{
    // This runs before the QDialog base deletes the child widgets.
    delete m_form;
}

void Tedit_gongsi::done(int result)
{
    RecordSet *companies = m_data->atc2_all;
    // Cancelling comes before QDialog::done(), whose signals tell listeners that the dialog is
    // finished; by then the row has left the edit. A rejection with no edit open leaves the set
    // alone.
    if (result == QDialog::Rejected && companies->state() == RecordSet::State::Edit)
        companies->cancel();
    QDialog::done(result);
}
