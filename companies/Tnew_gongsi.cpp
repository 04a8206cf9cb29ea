/*
 * Collects a new company in widgets that are not bound to a record set and stores it in atc2 with
 * one insert. Each exec() starts with reset(), so the same dialog object can be opened again
 * without showing the previous entry. save() checks the required fields, inserts, and after
 * success closes the dialog and reruns atc2_all and vtv3_all. A missing field or failed insert
 * leaves the window open with the typed text in place.
 */
#include "companies/Tnew_gongsi.h"

#include "companies/CompanyForm.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/PlainTextField.h"
#include "widgets/RatingButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tnew_gongsi::Tnew_gongsi(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_form(new CompanyForm(lookups, this, CompanyForm::Kind::New))
    , m_rating(new RatingButtons)
{
    setObjectName(QStringLiteral("new_gongsi"));
    setWindowTitle(QStringLiteral("新建公司信息"));

    TData_in *d = data;
    FormParts::showList(m_form->c9, d->vx(6), QStringLiteral("mc1"));
    FormParts::showList(m_form->c10, d->vx(7), QStringLiteral("mc1"));
    FormParts::showList(m_form->c7, d->vx(8), QStringLiteral("mc1"));

    using KeyFilter::Rule;
    for (const char *c : {"c5", "c14", "c11", "c15", "c12", "c16"})
        KeyFilter::install(m_form->line(QString::fromLatin1(c)), Rule::Digits);
    KeyFilter::install(m_form->line(QStringLiteral("c6")), Rule::LowerDigitsDot);
    KeyFilter::install(m_form->line(QStringLiteral("c2")), Rule::LowerDigitsDash);
    for (const char *c : {"c1", "c3", "c4", "c8"})
        KeyFilter::install(m_form->line(QString::fromLatin1(c)), Rule::NoSpace);
    KeyFilter::install(m_form->c13, Rule::NoSpace);

    auto *ratingBox = new QGroupBox(QStringLiteral("评级"), this);
    auto *ratingLayout = new QVBoxLayout(ratingBox);
    // m_rating was created without a parent; the layout hands it to ratingBox, which deletes it
    // along with the other children.
    ratingLayout->addWidget(m_rating);
    m_form->ratingArea->addWidget(ratingBox, 0, 0);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    m_form->buttonArea->addWidget(ok, 0, 0);
    m_form->buttonArea->addWidget(cancel, 0, 1);
    // The button leads to save() and not straight to accept(), because saving may be refused.
    connect(ok, &QPushButton::clicked, this, &Tnew_gongsi::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    makeFixedWindow(this, QSize(620, 470));
}

Tnew_gongsi::~Tnew_gongsi()
{
    delete m_form;
}

int Tnew_gongsi::exec()
{
    // Only exec() clears the form; show() or open() would display what the last use left in it.
    reset();
    return QDialog::exec();
}

void Tnew_gongsi::reset()
{
    for (QLineEdit *field : std::as_const(m_form->lines))
        field->clear();
    m_form->c13->clear();
    // The area codes start at "0" and not empty, so these two lines have to follow the clearing
    // loop.
    m_form->line(QStringLiteral("c14"))->setText(QStringLiteral("0"));
    m_form->line(QStringLiteral("c15"))->setText(QStringLiteral("0"));
    // Index -1 means nothing is picked, and currentText() is then empty, which is what save()
    // passes on for an untouched list.
    for (QComboBox *box : {m_form->c7, m_form->c9, m_form->c10})
        box->setCurrentIndex(-1);
    m_rating->select(1);
    m_form->line(QStringLiteral("c1"))->setFocus();
}

void Tnew_gongsi::save()
{
    auto text = [this](const char *column) { return m_form->line(QString::fromLatin1(column))->text(); };
    // Only the name and the main phone number are required; the area codes may be blank. The check
    // stands before the query, so an incomplete form never reaches the database.
    if (text("c1").isEmpty() || text("c11").isEmpty()) {
        Msg::warning(this, QStringLiteral("请将标有*号项填写完整"));
        return;
    }
    TData_in *d = m_data;
    QSqlQuery insert(d->Con_data());
    // The placeholders run in step with the columns: :a is c1, :g is c7 and :q is c17. A further
    // column needs its name, its placeholder and its pair in the list below. The statement
    // supplies no cid, so that value is left to the database.
    const bool ok = Db::exec(insert,
        QStringLiteral("insert into atc2 (c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17) "
                       "values (:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m,:n,:o,:p,:q)"),
        FormParts::storedTexts({
            {QStringLiteral(":a"), text("c1")},
            {QStringLiteral(":b"), text("c2")},
            {QStringLiteral(":c"), text("c3")},
            {QStringLiteral(":d"), text("c4")},
            {QStringLiteral(":e"), text("c5")},
            {QStringLiteral(":f"), text("c6")},
            {QStringLiteral(":g"), m_form->c7->currentText()},
            {QStringLiteral(":h"), text("c8")},
            {QStringLiteral(":i"), m_form->c9->currentText()},
            {QStringLiteral(":j"), m_form->c10->currentText()},
            {QStringLiteral(":k"), text("c11")},
            {QStringLiteral(":l"), text("c12")},
            {QStringLiteral(":m"), m_form->c13->toPlainText()},
            {QStringLiteral(":n"), text("c14")},
            {QStringLiteral(":o"), text("c15")},
            {QStringLiteral(":p"), text("c16")},
            {QStringLiteral(":q"), m_rating->value()},
        }));
    if (!ok)
        return;
    // accept() hides the window and ends the event loop, but exec() returns only after save()
    // does, so both reruns are finished when the caller continues.
    accept();
    d->atc2_all->rerun();
    // LIKE without a wildcard picks the rows whose j5 is 2; the highest jid comes first.
    d->vtv3_all->rerun(QStringLiteral("select * from vtv3 where j5 like '2' order by jid desc"));
}
