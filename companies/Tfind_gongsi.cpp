#include "companies/Tfind_gongsi.h"

#include "data/ContainsSearch.h"
#include "data/TData_in.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/SearchFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

using Rule = KeyFilter::Rule;
using SearchFields::caption;
using SearchFields::filtered;

} // namespace

Tfind_gongsi::Tfind_gongsi(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_gongsi"));
    setWindowTitle(QStringLiteral("搜索公司"));

    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    m_name = filtered(criteria, QStringLiteral("公司名称"), 150, Rule::NoSpace);
    m_englishName = filtered(criteria, QStringLiteral("英文名称"), 150, Rule::LowerDigitsDash);
    m_shortName = filtered(criteria, QStringLiteral("简称"), 8, Rule::NoSpace);
    m_address = filtered(criteria, QStringLiteral("地址"), 190, Rule::NoSpace);
    m_postcode = filtered(criteria, QStringLiteral("邮编"), 10, Rule::Digits);
    m_website = filtered(criteria, QStringLiteral("网站"), 75, Rule::LowerDigitsDot);
    m_switchboardArea = filtered(criteria, QStringLiteral("总机区号"), 5, Rule::Digits);
    m_switchboard = filtered(criteria, QStringLiteral("总机号码"), 15, Rule::Digits);
    m_faxArea = filtered(criteria, QStringLiteral("传真区号"), 5, Rule::Digits);
    m_fax = filtered(criteria, QStringLiteral("传真号码"), 15, Rule::Digits);
    m_faxExt = filtered(criteria, QStringLiteral("传真分机号"), 8, Rule::Digits);
    m_products = filtered(criteria, QStringLiteral("产品"), 0, Rule::NoSpace);
    m_industry = SearchFields::list(criteria, QStringLiteral("所属行业"), data->vx(6), QStringLiteral("mc1"));
    m_salesScale = SearchFields::list(criteria, QStringLiteral("销售规模"), data->vx(7), QStringLiteral("mc1"));
    m_relationship = SearchFields::list(criteria, QStringLiteral("关系"), data->vx(8), QStringLiteral("mc1"));

    auto *grid = new QGridLayout(criteria);
    int row = 0;
    auto line = [&](const QString &text, QWidget *field) {
        grid->addWidget(caption(text, field), row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    line(QStringLiteral("公司名称:"), m_name);
    line(QStringLiteral("英文名称:"), m_englishName);
    line(QStringLiteral("简称:"), m_shortName);
    line(QStringLiteral("地    址:"), m_address);
    line(QStringLiteral("邮编:"), m_postcode);
    line(QStringLiteral("网    站:"), m_website);
    grid->addWidget(SearchFields::phoneHint(criteria), row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("总    机:"), m_switchboardArea), row, 0);
    grid->addWidget(m_switchboardArea, row, 1);
    grid->addWidget(m_switchboard, row, 2);
    ++row;
    grid->addWidget(caption(QStringLiteral("传    真:"), m_faxArea), row, 0);
    grid->addWidget(m_faxArea, row, 1);
    grid->addWidget(m_fax, row, 2);
    grid->addWidget(m_faxExt, row, 3);
    ++row;
    line(QStringLiteral("所属行业:"), m_industry);
    line(QStringLiteral("销售规模:"), m_salesScale);
    line(QStringLiteral("产    品:"), m_products);
    line(QStringLiteral("关    系:"), m_relationship);
    m_switchboardArea->setMaximumWidth(60);
    m_faxArea->setMaximumWidth(60);
    m_faxExt->setMaximumWidth(80);
    grid->setColumnStretch(2, 1);

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_gongsi::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(460, 0)));
}

void Tfind_gongsi::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_gongsi::clearFields()
{
    for (QLineEdit *field : {m_name, m_englishName, m_shortName, m_address, m_postcode, m_website,
                             m_products, m_switchboard, m_fax, m_switchboardArea, m_faxArea, m_faxExt})
        field->clear();
    for (QComboBox *box : {m_relationship, m_industry, m_salesScale})
        SearchFields::clear(box);
}

void Tfind_gongsi::search()
{
    RecordSet *companies = m_data->atc2_all;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("c1"), m_name->text()},
        {QStringLiteral("c2"), m_englishName->text()},
        {QStringLiteral("c3"), m_shortName->text()},
        {QStringLiteral("c4"), m_address->text()},
        {QStringLiteral("c5"), m_postcode->text()},
        {QStringLiteral("c6"), m_website->text()},
        {QStringLiteral("c7"), SearchFields::textOf(m_relationship)},
        {QStringLiteral("c8"), m_products->text()},
        {QStringLiteral("c9"), SearchFields::textOf(m_industry)},
        {QStringLiteral("c10"), SearchFields::textOf(m_salesScale)},
        {QStringLiteral("c11"), m_switchboard->text()},
        {QStringLiteral("c12"), m_fax->text()},
        {QStringLiteral("c14"), m_switchboardArea->text()},
        {QStringLiteral("c15"), m_faxArea->text()},
        {QStringLiteral("c16"), m_faxExt->text()},
    };
    if (!ContainsSearch::run(companies, criteria, QStringLiteral("cid")))
        return;
    accept();
    if (companies->isEmpty()) {
        Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
        clearFields();
    }
}
