#include "products/Tfind_chanpin.h"

#include "data/ContainsSearch.h"
#include "data/TData_in.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/SearchFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

using SearchFields::addRow;

// Number fields drop every key but a digit, with a beep.
QLineEdit *number(QWidget *parent, const QString &name, int maxLength = 0)
{
    return SearchFields::filtered(parent, name, maxLength, KeyFilter::Rule::Digits, true);
}

} // namespace

Tfind_chanpin::Tfind_chanpin(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_chanpin"));
    setWindowTitle(QStringLiteral("搜索产品"));

    auto *basic = new QGroupBox(QStringLiteral("基本信息"), this);
    const QString mc1 = QStringLiteral("mc1");
    m_name = SearchFields::text(basic, QStringLiteral("名称"));
    m_status = SearchFields::list(basic, QStringLiteral("状态"), data->vx(16), mc1);
    m_category = SearchFields::list(basic, QStringLiteral("大类"), data->vx(13), mc1);
    m_subcategory1 = SearchFields::list(basic, QStringLiteral("细类1"), data->vx(14), mc1);
    m_subcategory2 = SearchFields::list(basic, QStringLiteral("细类2"), data->vx(15), mc1);
    m_created = new SearchDateField(basic);
    m_created->setAccessibleName(QStringLiteral("创建日期"));
    m_stock = number(basic, QStringLiteral("库存量"));
    m_costPrice = number(basic, QStringLiteral("成本价"), 20);
    m_lowestPrice = number(basic, QStringLiteral("销售底价"));
    m_standardPrice = number(basic, QStringLiteral("销售标准价"));

    auto *grid = new QGridLayout(basic);
    addRow(grid, QStringLiteral("名 称:"), m_name);
    addRow(grid, QStringLiteral("状 态:"), m_status);
    addRow(grid, QStringLiteral("大 类:"), m_category);
    addRow(grid, QStringLiteral("细类1:"), m_subcategory1);
    addRow(grid, QStringLiteral("细类2:"), m_subcategory2);
    addRow(grid, QStringLiteral("创建日期:"), m_created, 2);
    addRow(grid, QStringLiteral("库 存 量:"), m_stock, 2);
    addRow(grid, QStringLiteral("成 本 价:￥"), m_costPrice, 2);
    addRow(grid, QStringLiteral("销售底价:￥"), m_lowestPrice, 2);
    addRow(grid, QStringLiteral("销售标准价:￥"), m_standardPrice, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_chanpin::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(560, 0)));
}

void Tfind_chanpin::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_chanpin::clearFields()
{
    for (QLineEdit *field : {m_name, m_stock, m_costPrice, m_lowestPrice, m_standardPrice})
        field->clear();
    for (QComboBox *box : {m_status, m_category, m_subcategory1, m_subcategory2})
        SearchFields::clear(box);
    m_created->resetToToday();
}

void Tfind_chanpin::search()
{
    RecordSet *products = m_data->vtv4_all;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("o1"), m_name->text()},
        {QStringLiteral("o8"), m_created->criterion()},
        {QStringLiteral("o11"), SearchFields::textOf(m_status)},
        {QStringLiteral("o2"), SearchFields::textOf(m_category)},
        {QStringLiteral("o3"), SearchFields::textOf(m_subcategory1)},
        {QStringLiteral("o4"), SearchFields::textOf(m_subcategory2)},
        {QStringLiteral("o10"), m_stock->text()},
        {QStringLiteral("o5"), m_costPrice->text()},
        {QStringLiteral("o6"), m_lowestPrice->text()},
        {QStringLiteral("o7"), m_standardPrice->text()},
    };
    if (!ContainsSearch::run(products, criteria, QStringLiteral("oid")))
        return;
    accept();
    if (products->isEmpty())
        Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
}
