/*
 * Binds its fields to columns of vtv4_all, so the current row is edited directly and nothing is
 * loaded or stored by hand. Saving goes through the navigator, which is given checkNumbers to call
 * before the post; that method parses the four number fields and writes the parsed values into the
 * row, or answers false. Leaving by reject cancels the pending changes on the record set before
 * the window closes.
 */
#include "products/Tedit_chanpin.h"

#include "data/TData_in.h"
#include "lookups/LookupLists.h"
#include "products/ProductForm.h"
#include "widgets/FieldBinding.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/NumberField.h"
#include "widgets/PlainTextField.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using FormParts::addRow;
using ProductForm::numberField;

namespace {

// The list buttons of this window are shown but do nothing.
QToolButton *inertListButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

Tedit_chanpin::Tedit_chanpin(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_navigator(new RecordNavigator(RecordNavigator::Post, this))
{
    setObjectName(QStringLiteral("edit_chanpin"));
    setWindowTitle(QStringLiteral("修改产品信息"));
    RecordSet *products = data->vtv4_all;

    auto *basics = new QGroupBox(QStringLiteral("基本信息"), this);
    auto *name = new QLineEdit(basics);
    name->setObjectName(QStringLiteral("o1"));
    QComboBox *status = LookupLists::dropDown(data, 16, QStringLiteral("o11"), 150, basics);
    QComboBox *category = LookupLists::dropDown(data, 13, QStringLiteral("o2"), 150, basics);
    QComboBox *sub1 = LookupLists::dropDown(data, 14, QStringLiteral("o3"), 150, basics);
    QComboBox *sub2 = LookupLists::dropDown(data, 15, QStringLiteral("o4"), 150, basics);
    auto *created = new QLineEdit(basics);
    created->setObjectName(QStringLiteral("o8"));
    created->setReadOnly(true);
    QPalette grey = created->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    created->setPalette(grey);
    NumberField *stock = numberField(QStringLiteral("o10"), basics);
    // Stock is not held to digits while typing, so its text gets its real test in checkNumbers.
    stock->setDigitsOnly(false);
    NumberField *cost = numberField(QStringLiteral("o5"), basics);
    NumberField *lowest = numberField(QStringLiteral("o6"), basics);
    NumberField *standard = numberField(QStringLiteral("o7"), basics);
    for (NumberField *price : {cost, lowest, standard})
        price->setMaxLength(20);
    // The order here is the order of checking: with a bad stock and a bad cost, the stock is
    // reported first and the cost at the next try.
    m_numbers = {{stock, QStringLiteral("库存量")}, {cost, QStringLiteral("成本价")},
                 {lowest, QStringLiteral("销售底价")}, {standard, QStringLiteral("销售标准价")}};

    auto *grid = new QGridLayout(basics);
    addRow(grid, 0, 0, QStringLiteral("名 称:"), name, true);
    addRow(grid, 1, 0, QStringLiteral("状 态:"), status, true, inertListButton(basics));
    addRow(grid, 2, 0, QStringLiteral("大 类:"), category, true, inertListButton(basics));
    addRow(grid, 3, 0, QStringLiteral("细类1:"), sub1, false, inertListButton(basics));
    addRow(grid, 4, 0, QStringLiteral("细类2:"), sub2, false, inertListButton(basics));
    addRow(grid, 0, 1, QStringLiteral("创建日期:"), created);
    addRow(grid, 1, 1, QStringLiteral("库 存 量:"), stock);
    addRow(grid, 2, 1, QStringLiteral("成 本 价:￥"), cost);
    addRow(grid, 3, 1, QStringLiteral("销售底价:￥"), lowest);
    addRow(grid, 4, 1, QStringLiteral("销售标准价:￥"), standard);
    grid->setColumnMinimumWidth(3, 16);

    auto *descriptionBox = new QGroupBox(QStringLiteral("描述"), this);
    auto *description = new PlainTextField(descriptionBox);
    description->setObjectName(QStringLiteral("o9"));
    description->setAccessibleName(QStringLiteral("描述"));
    KeyFilter::install(description, KeyFilter::Rule::NoSpace);
    auto *descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->addWidget(description);

    FieldBinding::bind(name, products, QStringLiteral("o1"));
    FieldBinding::bind(status, products, QStringLiteral("o11"));
    FieldBinding::bind(category, products, QStringLiteral("o2"));
    FieldBinding::bind(sub1, products, QStringLiteral("o3"));
    FieldBinding::bind(sub2, products, QStringLiteral("o4"));
    FieldBinding::bind(created, products, QStringLiteral("o8"));
    FieldBinding::bind(stock, products, QStringLiteral("o10"));
    FieldBinding::bind(cost, products, QStringLiteral("o5"));
    FieldBinding::bind(lowest, products, QStringLiteral("o6"));
    FieldBinding::bind(standard, products, QStringLiteral("o7"));
    FieldBinding::bind(description, products, QStringLiteral("o9"));

    m_navigator->setRecordSet(products);
    m_navigator->setBeforePost([this] { return checkNumbers(); });
    QHBoxLayout *buttons = FormParts::saveRow(this, m_navigator);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basics);
    layout->addWidget(descriptionBox, 1);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(620, 420));
}

bool Tedit_chanpin::checkNumbers()
{
    RecordSet *products = m_data->vtv4_all;
    // Parsed values are collected first and written only after the whole list has passed, so a bad
    // fourth field leaves the first three columns untouched by this method.
    QList<QPair<QString, qint64>> values;
    for (const auto &[field, caption] : m_numbers) {
        qint64 value = 0;
        if (!field->wholeNumber(&value)) {
            Msg::warning(this, QStringLiteral("%1必须是不大于 %2 的整数。修改没有保存。")
                                   .arg(caption, NumberField::largestText()));
            field->setFocus();
            return false;
        }
        // The object name serves as the column name, so o5 on the cost field leads to column o5;
        // renaming a field would send its value elsewhere.
        values.append({field->objectName(), value});
    }
    // Whole-number columns hold numbers, never the typed text.
    for (const auto &[column, value] : values) {
        // A column that is null and has no text stays null when its field parses to 0; without
        // this test, saving would turn missing numbers into zeros.
        const QVariant stored = products->value(column);
        if (stored.isNull() && value == 0 && products->text(column).isEmpty())
            continue;
        // Writes only when type or value differs: a stored text 12 is replaced by the integer 12,
        // while an integer 12 that already matches is left alone.
        if (stored.typeId() != QMetaType::LongLong || stored.toLongLong() != value)
            products->setValue(column, value);
    }
    return true;
}

void Tedit_chanpin::reject()
{
    // Qt sends Escape and the close box through reject too, so this override covers them as well
    // as the cancel button. The record set is cancelled before the base call, so the edits are
    // dropped by the time exec returns.
    m_data->vtv4_all->cancel();
    QDialog::reject();
}
