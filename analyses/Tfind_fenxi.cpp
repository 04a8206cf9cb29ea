#include "analyses/Tfind_fenxi.h"

#include "data/ContainsSearch.h"
#include "data/TData_in.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/SearchFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

using Rule = KeyFilter::Rule;
using SearchFields::addRow;
using SearchFields::caption;

} // namespace

Tfind_fenxi::Tfind_fenxi(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_fenxi"));
    setWindowTitle(QStringLiteral("搜索销售分析"));

    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    m_chineseName = SearchFields::text(criteria, QStringLiteral("客户名(中文)"));
    m_englishName = SearchFields::text(criteria, QStringLiteral("客户名(英文)"));
    auto *names = new QGridLayout;
    addRow(names, QStringLiteral("客户名(中文):"), m_chineseName);
    addRow(names, QStringLiteral("客户名(英文):"), m_englishName);

    auto *productGroup = new QGroupBox(QStringLiteral("目标产品"), criteria);
    m_product = SearchFields::list(productGroup, QStringLiteral("目标产品"), data->vtv4_all, QStringLiteral("o1"));
    (new QVBoxLayout(productGroup))->addWidget(m_product);

    auto *salesGroup = new QGroupBox(QStringLiteral("销售信息"), criteria);
    m_quantity = SearchFields::filtered(salesGroup, QStringLiteral("数量"), 8, Rule::Digits);
    m_unitPrice = SearchFields::filtered(salesGroup, QStringLiteral("单价"), 8, Rule::Digits);
    m_total = SearchFields::filtered(salesGroup, QStringLiteral("总计"), 0, Rule::Digits);
    m_signDate = new SearchDateField(salesGroup);
    m_signDate->setAccessibleName(QStringLiteral("预计签单日期"));
    m_probability = SearchFields::text(salesGroup, QStringLiteral("概率"), 2);
    m_salesType = SearchFields::list(salesGroup, QStringLiteral("销售类型"), data->vx(10), QStringLiteral("mc1"));
    auto *sales = new QGridLayout(salesGroup);
    addRow(sales, QStringLiteral("数量"), m_quantity);
    addRow(sales, QStringLiteral("单价"), m_unitPrice);
    addRow(sales, QStringLiteral("总计"), m_total);
    addRow(sales, QStringLiteral("预计签单日期"), m_signDate);
    const int probabilityRow = sales->rowCount();
    sales->addWidget(caption(QStringLiteral("概率"), m_probability), probabilityRow, 0);
    auto *probability = new QHBoxLayout;
    probability->addWidget(m_probability);
    probability->addWidget(new QLabel(QStringLiteral("%"), salesGroup));
    sales->addLayout(probability, probabilityRow, 1);
    addRow(sales, QStringLiteral("销售类型"), m_salesType);

    auto *extraGroup = new QGroupBox(QStringLiteral("附加信息"), criteria);
    m_competitor = SearchFields::list(extraGroup, QStringLiteral("主要竞争对手"), data->vx(12), QStringLiteral("mc1"));
    auto *extra = new QGridLayout(extraGroup);
    addRow(extra, QStringLiteral("主要竞争对手:"), m_competitor);
    extra->setColumnStretch(1, 1);

    auto *stageGroup = new QGroupBox(QStringLiteral("销售进程"), criteria);
    m_stage = SearchFields::list(stageGroup, QStringLiteral("销售进程"), data->vx(11), QStringLiteral("mc1"));
    (new QVBoxLayout(stageGroup))->addWidget(m_stage);

    auto *inner = new QVBoxLayout(criteria);
    inner->addLayout(names);
    inner->addWidget(productGroup);
    inner->addWidget(salesGroup);
    inner->addWidget(extraGroup);
    inner->addWidget(stageGroup);

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_fenxi::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(380, 0)));
}

void Tfind_fenxi::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_fenxi::clearFields()
{
    for (QLineEdit *field : {m_chineseName, m_englishName, m_quantity, m_unitPrice, m_total, m_probability})
        field->clear();
    for (QComboBox *box : {m_product, m_salesType, m_competitor, m_stage})
        SearchFields::clear(box);
    m_signDate->resetToToday();
}

void Tfind_fenxi::search()
{
    RecordSet *analyses = m_data->vtv2_all;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("h12"), m_chineseName->text()},
        {QStringLiteral("h13"), m_englishName->text()},
        {QStringLiteral("h2"), SearchFields::textOf(m_product)},
        {QStringLiteral("h4"), m_quantity->text()},
        {QStringLiteral("h5"), m_unitPrice->text()},
        {QStringLiteral("h6"), m_total->text()},
        {QStringLiteral("h7"), m_signDate->criterion()},
        {QStringLiteral("h3"), SearchFields::textOf(m_salesType)},
        {QStringLiteral("h10"), SearchFields::textOf(m_competitor)},
        {QStringLiteral("h9"), SearchFields::textOf(m_stage)},
        {QStringLiteral("h8"), m_probability->text()},
    };
    if (!ContainsSearch::run(analyses, criteria, QStringLiteral("hid")))
        return;
    accept();
    if (analyses->isEmpty())
        Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
}
