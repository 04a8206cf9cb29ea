/*
 * Collects the data of a new customer and inserts it as one row into atc1. Each showing starts
 * from an emptied form. The chosen company is held outside the form as a key and a name, which
 * chooseCompany sets and which are cleared when the company box loses its selection. save()
 * refuses to run without that key, and after the insert it reads the customer list again and
 * closes the dialog.
 */
#include "customers/Tnew_lianxiren.h"

#include "companies/CompanyWindows.h"
#include "companies/Tnew_gongsi.h"
#include "customers/CustomerForm.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FormParts.h"
#include "widgets/Msg.h"
#include "widgets/PlainTextField.h"
#include "widgets/RatingButtons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

Tnew_lianxiren::Tnew_lianxiren(TData_in *data, LookupEditors &lookups,
                               CompanyWindows &companyWindows, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_companies(companyWindows)
    , m_form(new CustomerForm(lookups, this, CustomerForm::Kind::New))
{
    setObjectName(QStringLiteral("new_lianxiren"));
    setWindowTitle(QStringLiteral("新建客户"));

    TData_in *d = data;
    FormParts::showList(m_form->a13, d->vx(1), QStringLiteral("mc1"));
    FormParts::showList(m_form->a26, d->vx(2), QStringLiteral("mc1"));
    FormParts::showList(m_form->company, d->atc2_all, QStringLiteral("c1"));

    m_form->installTypingRules();

    // activated is sent only for a choice by the user, so the setCurrentIndex inside chooseCompany
    // does not call it again.
    connect(m_form->company, &QComboBox::activated, this, &Tnew_lianxiren::chooseCompany);
    // The list was read again (a new company, a company search): no choice shows.
    connect(m_form->company, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A valid index is ignored here, since chooseCompany has already stored key and name for
        // it. Without the clearing, a customer could be saved under a company the box no longer
        // shows.
        if (index < 0) {
            m_companyKey.clear();
            m_companyName.clear();
        }
    });
    connect(m_form->newCompany, &QToolButton::clicked, this, [this] { m_companies.new_gongsi()->exec(); });

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    // Enter in a line edit saves; 取消 is kept from taking that role.
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    m_form->buttonArea->addWidget(ok);
    m_form->buttonArea->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &Tnew_lianxiren::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The form is deleted while its dialog and the child widgets still exist.
Tnew_lianxiren::~Tnew_lianxiren()
{
    delete m_form;
}

int Tnew_lianxiren::exec()
{
    reset();
    return QDialog::exec();
}

void Tnew_lianxiren::reset()
{
    m_form->setExpanded(false);
    m_form->rating->select(1);
    for (QComboBox *box : {m_form->company, m_form->a13, m_form->a26})
        box->setCurrentIndex(-1);
    // Cleared here too, because currentIndexChanged is not sent when the box was already at -1.
    m_companyKey.clear();
    m_companyName.clear();
    m_form->a12->setCurrentIndex(0);
    // Sets the text itself, so the form of address starts as 先生 whatever the first list entry is.
    m_form->a12->setEditText(QStringLiteral("先生"));
    for (QLineEdit *field : std::as_const(m_form->lines))
        field->clear();
    m_form->a17->clear();
    // The area codes of phone and fax and the mobile prefix start at "0". This must follow the
    // loop above, which would otherwise wipe them.
    for (const char *c : {"a19", "a21", "a27"})
        m_form->line(QString::fromLatin1(c))->setText(QStringLiteral("0"));
    m_form->line(QStringLiteral("a1"))->setFocus();
}

// Companies may share a name: the customer belongs to the newest company of
// the chosen name, the first of that name in the company list.
void Tnew_lianxiren::chooseCompany(int row)
{
    // Row numbers of the box and of atc2_all are taken to be the same, as the box lists that set.
    RecordSet *companies = m_data->atc2_all;
    const QString name = companies->value(row, QStringLiteral("c1")).toString();
    // Looks only at the rows above the chosen one. With names A, B, A, choosing row 2 finds A in
    // row 0 and takes that company; choosing row 1 finds no earlier B and stays at 1.
    int first = row;
    for (int i = 0; i < row; ++i) {
        if (companies->value(i, QStringLiteral("c1")).toString() == name) {
            first = i;
            break;
        }
    }
    companies->setCurrentRow(first);
    m_companyKey = companies->value(first, QStringLiteral("cid")).toString();
    m_companyName = name;
    // Moves the box to the company really used, so that display and stored key agree.
    if (m_form->company->currentIndex() != first)
        m_form->company->setCurrentIndex(first);
}

void Tnew_lianxiren::save()
{
    auto text = [this](const char *column) { return m_form->line(QString::fromLatin1(column))->text(); };
    // Required are a1, a3 and a company picked from the list; the key is tested, not the text in
    // the box.
    if (text("a1").isEmpty() || text("a3").isEmpty() || m_companyKey.isEmpty()) {
        Msg::warning(this, QStringLiteral("请将标有*号项填写完整"));
        return;
    }
    TData_in *d = m_data;
    QSqlQuery insert(d->Con_data());
    // Values are bound by name, so their order below is free, but the columns and the placeholders
    // in the statement must match by position. The column list goes from a24 straight to a26: :x
    // is a24, :y is a26, :z is a27 and :aa is a28.
    const bool ok = Db::exec(insert,
        QStringLiteral("insert into atc1 (a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,a17,a18,a19,a20,"
                       "a21,a22,a23,a24,a26,a27,a28 ) values (:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m,:n,:o,:p,:q,"
                       ":r,:s,:t,:u,:v,:w,:x,:y,:z,:aa)"),
        FormParts::storedTexts({
            {QStringLiteral(":a"), text("a1")},
            {QStringLiteral(":b"), text("a2")},
            {QStringLiteral(":c"), text("a3")},
            {QStringLiteral(":d"), text("a4")},
            {QStringLiteral(":e"), text("a5")},
            {QStringLiteral(":f"), text("a6")},
            {QStringLiteral(":g"), text("a7")},
            {QStringLiteral(":h"), text("a8")},
            {QStringLiteral(":i"), text("a9")},
            {QStringLiteral(":j"), text("a10")},
            {QStringLiteral(":k"), m_form->rating->value()},
            {QStringLiteral(":l"), m_form->a12->currentText()},
            {QStringLiteral(":m"), m_form->a13->currentText()},
            {QStringLiteral(":n"), m_companyKey},
            {QStringLiteral(":o"), text("a15")},
            {QStringLiteral(":p"), text("a16")},
            {QStringLiteral(":q"), m_form->a17->toPlainText()},
            {QStringLiteral(":r"), m_companyName},
            {QStringLiteral(":s"), text("a19")},
            {QStringLiteral(":t"), text("a20")},
            {QStringLiteral(":u"), text("a21")},
            {QStringLiteral(":v"), text("a22")},
            {QStringLiteral(":w"), text("a23")},
            {QStringLiteral(":x"), text("a24")},
            {QStringLiteral(":y"), m_form->a26->currentText()},
            {QStringLiteral(":z"), text("a27")},
            {QStringLiteral(":aa"), text("a28")},
        }));
    // After a failed insert the dialog stays open with everything typed still in place.
    if (!ok)
        return;
    // The insert bypasses the record set, so the list has to be read again to contain the new
    // customer.
    d->atc1_all->reopen();
    accept();
}
