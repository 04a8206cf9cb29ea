#include "customers/Tfind_lianxiren.h"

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

QLineEdit *digits(QWidget *parent, const QString &name, int maxLength)
{
    return SearchFields::filtered(parent, name, maxLength, Rule::Digits);
}

} // namespace

Tfind_lianxiren::Tfind_lianxiren(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_lianxiren"));
    setWindowTitle(QStringLiteral("搜索联系人"));

    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    auto *basic = new QGroupBox(QStringLiteral("基本信息"), criteria);
    m_chineseName = SearchFields::text(basic, QStringLiteral("中文名"), 10);
    m_englishName = SearchFields::text(basic, QStringLiteral("英文名"), 25);
    m_title = SearchFields::choice(basic, QStringLiteral("称呼"),
                                   {QStringLiteral("先生"), QStringLiteral("女士")});
    m_phoneArea = digits(basic, QStringLiteral("电话区号"), 5);
    m_phone = digits(basic, QStringLiteral("电话号码"), 15);
    m_phoneExt = digits(basic, QStringLiteral("电话分机号"), 8);
    m_faxArea = digits(basic, QStringLiteral("传真区号"), 5);
    m_fax = digits(basic, QStringLiteral("传真号码"), 15);
    m_faxExt = digits(basic, QStringLiteral("传真分机号"), 8);
    m_mobilePrefix = digits(basic, QStringLiteral("手机前缀"), 5);
    m_mobile = digits(basic, QStringLiteral("手机号码"), 15);
    m_email = SearchFields::text(basic, QStringLiteral("E-mail"), 45);

    auto *basicGrid = new QGridLayout(basic);
    basicGrid->addWidget(caption(QStringLiteral("中文名:"), m_chineseName), 0, 0);
    basicGrid->addWidget(m_chineseName, 0, 1, 1, 2);
    basicGrid->addWidget(m_title, 0, 3);
    basicGrid->addWidget(caption(QStringLiteral("英文名:"), m_englishName), 1, 0);
    basicGrid->addWidget(m_englishName, 1, 1, 1, 3);
    basicGrid->addWidget(SearchFields::phoneHint(basic), 2, 1, 1, 3);
    basicGrid->addWidget(caption(QStringLiteral("电话:"), m_phoneArea), 3, 0);
    basicGrid->addWidget(m_phoneArea, 3, 1);
    basicGrid->addWidget(m_phone, 3, 2);
    basicGrid->addWidget(m_phoneExt, 3, 3);
    basicGrid->addWidget(caption(QStringLiteral("传真:"), m_faxArea), 4, 0);
    basicGrid->addWidget(m_faxArea, 4, 1);
    basicGrid->addWidget(m_fax, 4, 2);
    basicGrid->addWidget(m_faxExt, 4, 3);
    basicGrid->addWidget(caption(QStringLiteral("手机:"), m_mobilePrefix), 5, 0);
    basicGrid->addWidget(m_mobilePrefix, 5, 1);
    basicGrid->addWidget(m_mobile, 5, 2, 1, 2);
    basicGrid->addWidget(caption(QStringLiteral("E-mail:"), m_email), 6, 0);
    basicGrid->addWidget(m_email, 6, 1, 1, 3);
    for (QLineEdit *shortField : {m_phoneArea, m_faxArea, m_mobilePrefix})
        shortField->setMaximumWidth(60);
    for (QLineEdit *extension : {m_phoneExt, m_faxExt})
        extension->setMaximumWidth(80);
    basicGrid->setColumnStretch(2, 1);

    auto *belongs = new QGroupBox(QStringLiteral("所属"), criteria);
    m_company = SearchFields::list(belongs, QStringLiteral("公司"), data->atc2_all, QStringLiteral("c1"));
    m_department = SearchFields::list(belongs, QStringLiteral("部门"), data->vx(1), QStringLiteral("mc1"));
    m_position = SearchFields::list(belongs, QStringLiteral("职务"), data->vx(2), QStringLiteral("mc1"));
    auto *belongsGrid = new QGridLayout(belongs);
    belongsGrid->addWidget(caption(QStringLiteral("公司:"), m_company), 0, 0);
    belongsGrid->addWidget(m_company, 0, 1);
    belongsGrid->addWidget(caption(QStringLiteral("部门:"), m_department), 1, 0);
    belongsGrid->addWidget(m_department, 1, 1);
    belongsGrid->addWidget(caption(QStringLiteral("职务:"), m_position), 2, 0);
    belongsGrid->addWidget(m_position, 2, 1);
    belongsGrid->setRowStretch(3, 1);
    belongsGrid->setColumnStretch(1, 1);

    auto *groups = new QHBoxLayout(criteria);
    groups->addWidget(basic, 3);
    groups->addWidget(belongs, 2);

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_lianxiren::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(620, 0)));
}

void Tfind_lianxiren::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_lianxiren::clearFields()
{
    for (QLineEdit *field : {m_chineseName, m_englishName, m_phoneArea, m_phone, m_phoneExt, m_faxArea,
                             m_fax, m_faxExt, m_mobilePrefix, m_mobile, m_email})
        field->clear();
    for (QComboBox *box : {m_title, m_company, m_department, m_position})
        SearchFields::clear(box);
}

void Tfind_lianxiren::search()
{
    RecordSet *customers = m_data->atc1_all;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("a1"), m_chineseName->text()},
        {QStringLiteral("a2"), m_englishName->text()},
        {QStringLiteral("a3"), m_phone->text()},
        {QStringLiteral("a5"), m_mobile->text()},
        {QStringLiteral("a7"), m_fax->text()},
        {QStringLiteral("a8"), m_email->text()},
        {QStringLiteral("a12"), SearchFields::textOf(m_title)},
        {QStringLiteral("a13"), SearchFields::textOf(m_department)},
        {QStringLiteral("a26"), SearchFields::textOf(m_position)},
        {QStringLiteral("a18"), SearchFields::textOf(m_company)},
        {QStringLiteral("a19"), m_phoneArea->text()},
        {QStringLiteral("a21"), m_faxArea->text()},
        {QStringLiteral("a22"), m_phoneExt->text()},
        {QStringLiteral("a24"), m_faxExt->text()},
        {QStringLiteral("a27"), m_mobilePrefix->text()},
    };
    if (!ContainsSearch::run(customers, criteria, QStringLiteral("aid")))
        return;
    accept();
    if (customers->isEmpty()) {
        Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
        clearFields();
    }
}
