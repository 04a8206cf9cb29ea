/*
 * Collects one new sales analysis for a given customer and inserts it into vtv2. The caller hands
 * over the customer with setCustomer and then shows the dialog; showEvent resets the other inputs,
 * so one window can serve many analyses. While the user types, numberChanged keeps the total in
 * step, and choosing a product moves the current row of the shared vtv4_all, which feeds the
 * product details. save checks the input, computes the total afresh, stores the row, reopens
 * vtv2_all and leads the user to the customer's analyses tab.
 */
#include "analyses/Tnew_fenxi.h"

#include "customers/Navigation.h"
#include "customers/TFrame_lianxiren.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "lookups/LookupListButton.h"
#include "lookups/LookupLists.h"
#include "products/ProductWindows.h"
#include "products/Tnew_chanpin.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FieldBinding.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormCaption.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/NumberField.h"
#include "widgets/Pictures.h"
#include "widgets/PlainTextField.h"
#include "widgets/ValueLabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtNumeric>

namespace {

} // namespace

Tnew_fenxi::Tnew_fenxi(TData_in *data, LookupEditors &lookups, Navigation *navigation,
                       ProductWindows &productWindows, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_navigation(navigation)
    , m_products(productWindows)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("new_fenxi"));
    setWindowTitle(QStringLiteral("创建新销售分析"));
    m_tabs->addTab(buildGeneralTab(), QStringLiteral("常规"));
    m_tabs->addTab(buildExtraTab(), QStringLiteral("附加信息"));

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    // An auto-default button becomes the Enter button when it gets the focus. Switching that off
    // leaves Enter with the OK button.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Tnew_fenxi::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(560, 560));
}

QWidget *Tnew_fenxi::buildGeneralTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *customerBox = new QGroupBox(QStringLiteral("您选中的客户"), tab);
    m_customer = new QLabel(customerBox);
    m_customer->setObjectName(QStringLiteral("customer"));
    // setCustomer supplies markup, so the format is fixed here instead of being detected from the
    // text.
    m_customer->setTextFormat(Qt::RichText);
    (new QVBoxLayout(customerBox))->addWidget(m_customer);
    layout->addWidget(customerBox);

    // The product's details show the current row of vtv4_all, which choosing
    // a product moves; they guide the user and are not copied anywhere.
    RecordSet *products = m_data->vtv4_all;
    auto *productBox = new QGroupBox(QStringLiteral("目标产品"), tab);
    auto *productGrid = new QGridLayout(productBox);
    m_product = new QComboBox(productBox);
    m_product->setObjectName(QStringLiteral("h2"));
    m_product->setAccessibleName(QStringLiteral("目标产品"));
    m_product->setModel(products);
    m_product->setModelColumn(products->column(QStringLiteral("o1")));
    // Setting a model makes a combo box select its first row. Clearing the choice keeps save's
    // check for a missing product meaningful.
    m_product->setCurrentIndex(-1);
    // The position of o1 is looked up by name again after each reopening, so the box does not
    // depend on the column staying where it was.
    connect(products, &RecordSet::reopened, this,
            [this] { m_product->setModelColumn(m_data->vtv4_all->column(QStringLiteral("o1"))); });
    // activated is emitted only when the user picks an entry, not by setCurrentIndex. Code that
    // sets the index itself has to call chooseProduct if the record set should follow, as
    // newProduct does.
    connect(m_product, &QComboBox::activated, this, &Tnew_fenxi::chooseProduct);
    m_newProduct = new QToolButton(productBox);
    m_newProduct->setObjectName(QStringLiteral("newProduct"));
    m_newProduct->setIcon(Pictures::icon(QStringLiteral(":/icons/new-product.svg")));
    m_newProduct->setText(QStringLiteral("新产品"));
    m_newProduct->setAccessibleName(QStringLiteral("新产品"));
    m_newProduct->setToolTip(QStringLiteral("新产品"));
    connect(m_newProduct, &QToolButton::clicked, this, &Tnew_fenxi::newProduct);
    auto *productRow = new QHBoxLayout;
    productRow->addWidget(m_product, 1);
    productRow->addWidget(m_newProduct);
    productGrid->addLayout(productRow, 0, 0, 1, 4);
    struct Detail {
        const char *column;
        const char *caption;
        int row;
        int side;
    };
    // row and side give the place in the grid: side 0 uses columns 0 and 1, side 1 columns 2 and
    // 3. For o6 with row 2 and side 1, the caption goes to column 2 and the value to column 3. The
    // column name also becomes the object name and the bound field.
    const Detail details[] = {
        {"o2", "大 类:", 1, 0}, {"o3", "细类1:", 2, 0}, {"o4", "细类2:", 3, 0},
        {"o5", "成 本 价:", 1, 1}, {"o6", "销售底价:", 2, 1}, {"o7", "销售标准价:", 3, 1},
    };
    for (const Detail &d : details) {
        auto *value = new ValueLabel(productBox);
        value->setObjectName(QString::fromLatin1(d.column));
        value->setMinimumWidth(110);
        QLabel *caption = formCaption(QString::fromUtf8(d.caption), value);
        if (QLatin1String(d.column) == QLatin1String("o7")) {
            QPalette red = value->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            value->setPalette(red);
            caption->setPalette(red);
        }
        productGrid->addWidget(caption, d.row, d.side * 2, Qt::AlignRight);
        productGrid->addWidget(value, d.row, d.side * 2 + 1);
        FieldBinding::bind(value, products, QString::fromLatin1(d.column));
    }
    layout->addWidget(productBox);

    auto *salesBox = new QGroupBox(QStringLiteral("销售信息"), tab);
    auto *salesGrid = new QGridLayout(salesBox);
    m_quantity = new NumberField(salesBox);
    m_quantity->setObjectName(QStringLiteral("h4"));
    m_price = new NumberField(salesBox);
    m_price->setObjectName(QStringLiteral("h5"));
    // The text is set before the signal is connected. numberChanged writes to m_total, which is
    // created only after this loop, so an earlier connection would use a pointer not yet set.
    for (NumberField *field : {m_quantity, m_price}) {
        field->setMaxLength(8);
        field->setText(QStringLiteral("0"));
        connect(field, &QLineEdit::textChanged, this, [this, field] { numberChanged(field); });
    }
    m_total = new NumberField(salesBox);
    m_total->setObjectName(QStringLiteral("h6"));
    // The total is never typed: numberChanged and save compute it from quantity and price, and
    // showEvent sets it to zero.
    m_total->setReadOnly(true);
    m_total->setBeepOnRefusedKey(true);
    m_total->setZeroWhenEmpty(true);
    QPalette shaded = m_total->palette();
    shaded.setColor(QPalette::Base, QColor(0xec, 0xec, 0xec));
    m_total->setPalette(shaded);
    salesGrid->addWidget(formCaption(QStringLiteral("数量"), m_quantity), 0, 0);
    salesGrid->addWidget(m_quantity, 0, 1);
    salesGrid->addWidget(formCaption(QStringLiteral("单价"), m_price), 0, 2);
    salesGrid->addWidget(m_price, 0, 3);
    salesGrid->addWidget(formCaption(QStringLiteral("总计"), m_total), 0, 4);
    salesGrid->addWidget(m_total, 0, 5);
    m_expected = new DatePicker(salesBox);
    m_expected->setObjectName(QStringLiteral("h7"));
    salesGrid->addWidget(formCaption(QStringLiteral("预计签单日期"), m_expected), 1, 0, 1, 2);
    salesGrid->addWidget(m_expected, 1, 2, 1, 2);
    m_probability = new QLineEdit(salesBox);
    m_probability->setObjectName(QStringLiteral("h8"));
    // Only the number is entered, up to two characters; save appends the percent sign.
    m_probability->setMaxLength(2);
    m_probability->setMaximumWidth(40);
    auto *probabilityRow = new QHBoxLayout;
    probabilityRow->addWidget(m_probability);
    probabilityRow->addWidget(new QLabel(QStringLiteral("%"), salesBox));
    probabilityRow->addStretch();
    salesGrid->addWidget(formCaption(QStringLiteral("概率"), m_probability), 1, 4);
    salesGrid->addLayout(probabilityRow, 1, 5);
    // The list number 10 is passed both to the drop-down and to the button beside it, and the two
    // must match. The same holds for 11 with the stage and 12 with the competitor.
    m_salesType = LookupLists::dropDown(m_data, 10, QStringLiteral("h3"), 160, salesBox);
    salesGrid->addWidget(formCaption(QStringLiteral("销售类型"), m_salesType), 2, 0, 1, 2);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_salesType, 1);
    typeRow->addWidget(new LookupListButton(m_lookups, 10, salesBox));
    salesGrid->addLayout(typeRow, 2, 2, 1, 4);
    layout->addWidget(salesBox);

    auto *stageBox = new QGroupBox(QStringLiteral("销售进程"), tab);
    m_stage = LookupLists::dropDown(m_data, 11, QStringLiteral("h9"), 160, stageBox);
    m_stage->setAccessibleName(QStringLiteral("销售进程"));
    auto *stageRow = new QHBoxLayout(stageBox);
    stageRow->addWidget(m_stage, 1);
    stageRow->addWidget(new LookupListButton(m_lookups, 11, stageBox));
    layout->addWidget(stageBox);
    layout->addStretch();
    return tab;
}

QWidget *Tnew_fenxi::buildExtraTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *extraBox = new QGroupBox(QStringLiteral("附加信息"), tab);
    m_competitor = LookupLists::dropDown(m_data, 12, QStringLiteral("h10"), 160, extraBox);
    auto *row = new QHBoxLayout(extraBox);
    row->addWidget(formCaption(QStringLiteral("主要竞争对手:"), m_competitor));
    row->addWidget(m_competitor, 1);
    row->addWidget(new LookupListButton(m_lookups, 12, extraBox));
    layout->addWidget(extraBox);

    auto *detailsBox = new QGroupBox(QStringLiteral("详细"), tab);
    m_details = new PlainTextField(detailsBox);
    m_details->setObjectName(QStringLiteral("h11"));
    m_details->setAccessibleName(QStringLiteral("详细"));
    KeyFilter::install(m_details, KeyFilter::Rule::NoSpace);
    (new QVBoxLayout(detailsBox))->addWidget(m_details);
    layout->addWidget(detailsBox, 1);
    return tab;
}

// Must be called before the dialog is used, since save writes these values: aid goes to h1, a1 to
// h12, a2 to h13 and a12 to h14. The members keep the plain texts; escaping applies only to the
// label.
void Tnew_fenxi::setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12)
{
    m_aid = aid;
    m_a1 = a1;
    m_a2 = a2;
    m_a12 = a12;
    // Escaping keeps a name such as "A<B" from being read as markup. The three texts go into a
    // single arg call, so a "%1" inside a name is not replaced in turn. The display order is a1,
    // a12, a2.
    m_customer->setText(QStringLiteral("<b>%1</b> %2 , %3")
                            .arg(a1.toHtmlEscaped(), a12.toHtmlEscaped(), a2.toHtmlEscaped()));
}

// Runs on each showing and clears what the previous analysis left behind. The customer is left
// alone because setCustomer has run by then.
void Tnew_fenxi::showEvent(QShowEvent *event)
{
    m_expected->setToday();
    m_quantity->setText(QStringLiteral("0"));
    m_price->setText(QStringLiteral("0"));
    // On the first showing quantity and price already hold "0", so setting them again emits no
    // textChanged and numberChanged does not run. The total therefore needs its own zero.
    m_total->setText(QStringLiteral("0"));
    m_probability->setText(QStringLiteral("30"));
    for (QComboBox *box : {m_product, m_salesType, m_stage, m_competitor})
        box->setCurrentIndex(-1);
    m_details->clear();
    m_tabs->setCurrentIndex(0);
    QDialog::showEvent(event);
}

// Connected to both number fields. With 12 and 5 the total becomes 60; emptying the quantity puts
// "0" there, and the nested call made by that change sets the total to 0. The early return keeps
// the outer call from going on after the nested one has done the work.
void Tnew_fenxi::numberChanged(NumberField *field)
{
    if (field->text().isEmpty()) {
        field->setText(QStringLiteral("0"));  // changes it again, which computes the total
        return;
    }
    // Each factor has at most 8 digits, so the product always fits; a text
    // that is no whole number leaves the total as it was.
    qint64 quantity = 0;
    qint64 price = 0;
    qint64 total = 0;
    // The largest case is 99999999 times 99999999, or 9999999800000001, well within 64 bits. The
    // overflow check still guards the multiplication should the length limit change.
    if (m_quantity->wholeNumber(&quantity) && m_price->wholeNumber(&price)
        && !qMulOverflow(quantity, price, &total))
        m_total->setText(QString::number(total));
}

void Tnew_fenxi::chooseProduct(int row)
{
    // The combo box uses vtv4_all itself as its model, so its row numbers are the record set's row
    // numbers and need no mapping.
    m_data->vtv4_all->setCurrentRow(row);
}

void Tnew_fenxi::newProduct()
{
    // The choice is remembered by name, because storing a product can reload the list, which may
    // shift the rows or clear the index.
    const QString chosen = m_product->currentText();
    if (m_products.new_chanpin()->exec() != QDialog::Accepted)
        return;
    // The product just stored becomes the choice when the list offers it
    // (a product search may have narrowed the list); else the earlier choice stays.
    int row = m_product->findText(m_products.new_chanpin()->savedName());
    if (row < 0 && !chosen.isEmpty())
        row = m_product->findText(chosen);
    // If neither name is found, row is -1: the box is cleared and the record set keeps its current
    // row. Otherwise chooseProduct is called directly, as setting the index does not trigger it.
    m_product->setCurrentIndex(row);
    if (row >= 0)
        chooseProduct(row);
}

// Nothing is written until all checks pass, and each failure returns with the window open and the
// input intact. The sales type and the competitor may stay unchosen; product and stage may not.
void Tnew_fenxi::save()
{
    if (m_product->currentIndex() < 0 || m_stage->currentIndex() < 0) {
        Msg::warning(this, QStringLiteral("请选定目标产品,并设定销售进程"));
        return;
    }
    qint64 quantity = 0;
    qint64 price = 0;
    qint64 total = 0;
    if (!m_quantity->wholeNumber(&quantity) || !m_price->wholeNumber(&price)) {
        Msg::warning(this, QStringLiteral("数量和单价必须是整数。销售分析没有保存。"));
        return;
    }
    // The total is computed again here because the one on display stays at its old value while a
    // factor is not a whole number.
    if (qMulOverflow(quantity, price, &total)) {
        Msg::warning(this, QStringLiteral("总计超出了可保存的最大整数 %1。销售分析没有保存。")
                               .arg(NumberField::largestText()));
        return;
    }
    m_total->setText(QString::number(total));
    // The parameters :a to :n fill h1 to h14 in order, so :h is h8. The probability is stored as
    // text with its sign: "30" becomes "30%". Quantity, price and total are bound as numbers. If
    // the insert fails, the window stays open.
    if (!Db::exec(m_data->Con_data(),
                  QStringLiteral("insert into vtv2 (h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14 )values "
                                 "(:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m,:n)"),
                  {{QStringLiteral(":a"), Db::text(m_aid)},
                   {QStringLiteral(":b"), Db::text(m_product->currentText())},
                   {QStringLiteral(":c"), Db::text(m_salesType->currentText())},
                   {QStringLiteral(":d"), quantity},
                   {QStringLiteral(":e"), price},
                   {QStringLiteral(":f"), total},
                   {QStringLiteral(":g"), Db::text(m_expected->storedText())},
                   {QStringLiteral(":h"), m_probability->text() + QStringLiteral("%")},
                   {QStringLiteral(":i"), Db::text(m_stage->currentText())},
                   {QStringLiteral(":j"), Db::text(m_competitor->currentText())},
                   {QStringLiteral(":k"), Db::text(m_details->toPlainText())},
                   {QStringLiteral(":l"), Db::text(m_a1)},
                   {QStringLiteral(":m"), Db::text(m_a2)},
                   {QStringLiteral(":n"), Db::text(m_a12)}}))
        return;
    // The list is reopened before the window closes, so the new row can be there when the analyses
    // tab appears.
    m_data->vtv2_all->reopen();
    accept();
    // The workspace is brought up first, and then its tab is selected.
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    m_navigation->Frame_lianxiren1()->showTab(TFrame_lianxiren::Tab::Analyses);
}
