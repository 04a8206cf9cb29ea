/*
 * Enters a product through unbound fields and stores it with a single insert into vtv4. The window
 * object is reused, so showEvent resets the fields for a new entry while the constructor only
 * builds them. The save slot checks the required fields, then parses the four numbers, then
 * inserts; a failure at any step returns with the window still open and the input in place. Only
 * after a successful insert does it record the name, accept, and reopen vtv4_all so that the list
 * can pick up the row.
 */
#include "products/Tnew_chanpin.h"

#include "core/Clock.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "lookups/LookupListButton.h"
#include "lookups/LookupLists.h"
#include "products/ProductForm.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/NumberField.h"
#include "widgets/PlainTextField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormParts::addRow;
using ProductForm::numberField;

Tnew_chanpin::Tnew_chanpin(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
{
    setObjectName(QStringLiteral("new_chanpin"));
    setWindowTitle(QStringLiteral("新产品"));

    auto *basics = new QGroupBox(QStringLiteral("基本信息"), this);
    m_name = new QLineEdit(basics);
    m_name->setObjectName(QStringLiteral("o1"));
    m_status = LookupLists::dropDown(data, 16, QStringLiteral("o11"), 150, basics);
    m_category = LookupLists::dropDown(data, 13, QStringLiteral("o2"), 150, basics);
    m_sub1 = LookupLists::dropDown(data, 14, QStringLiteral("o3"), 150, basics);
    m_sub2 = LookupLists::dropDown(data, 15, QStringLiteral("o4"), 150, basics);
    m_created = new QLineEdit(basics);
    m_created->setObjectName(QStringLiteral("o8"));
    m_created->setReadOnly(true);
    m_stock = numberField(QStringLiteral("o10"), basics);
    m_cost = numberField(QStringLiteral("o5"), basics);
    m_cost->setMaxLength(20);
    m_lowest = numberField(QStringLiteral("o6"), basics);
    m_standard = numberField(QStringLiteral("o7"), basics);
    for (NumberField *field : {m_stock, m_cost, m_lowest, m_standard})
        field->setZeroWhenEmpty(true);

    auto *grid = new QGridLayout(basics);
    addRow(grid, 0, 0, QStringLiteral("名 称:"), m_name, true);
    // Each list button gets the same list number as the drop-down beside it (16, 13, 14, 15);
    // change one without the other and the button would belong to a different list.
    addRow(grid, 1, 0, QStringLiteral("状 态:"), m_status, true, new LookupListButton(lookups, 16, basics));
    addRow(grid, 2, 0, QStringLiteral("大 类:"), m_category, true, new LookupListButton(lookups, 13, basics));
    addRow(grid, 3, 0, QStringLiteral("细类1:"), m_sub1, false, new LookupListButton(lookups, 14, basics));
    addRow(grid, 4, 0, QStringLiteral("细类2:"), m_sub2, false, new LookupListButton(lookups, 15, basics));
    addRow(grid, 0, 1, QStringLiteral("创建日期:"), m_created);
    addRow(grid, 1, 1, QStringLiteral("库 存 量:"), m_stock);
    addRow(grid, 2, 1, QStringLiteral("成 本 价:￥"), m_cost);
    addRow(grid, 3, 1, QStringLiteral("销售底价:￥"), m_lowest);
    addRow(grid, 4, 1, QStringLiteral("销售标准价:￥"), m_standard);
    grid->setColumnMinimumWidth(3, 16);

    auto *descriptionBox = new QGroupBox(QStringLiteral("描述"), this);
    m_description = new PlainTextField(descriptionBox);
    m_description->setObjectName(QStringLiteral("o9"));
    m_description->setAccessibleName(QStringLiteral("描述"));
    KeyFilter::install(m_description, KeyFilter::Rule::NoSpace);
    auto *descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->addWidget(m_description);

    m_ok = new QPushButton(QStringLiteral("确 定"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取 消"), this);
    // Qt lets a focused auto-default button take over the Enter key; with that off here, Enter
    // stays with the save button.
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &Tnew_chanpin::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basics);
    layout->addWidget(descriptionBox, 1);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(620, 420));
}

void Tnew_chanpin::showEvent(QShowEvent *event)
{
    // The date is taken at each showing, not at construction, so a window kept across midnight
    // still offers the current day. Save stores this text as it stands.
    m_created->setText(Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")));
    // Index -1 means nothing chosen: save then refuses the missing category, while an unchosen
    // sub-category is stored from an empty text.
    m_category->setCurrentIndex(-1);
    m_sub1->setCurrentIndex(-1);
    m_sub2->setCurrentIndex(-1);
    m_name->clear();
    for (NumberField *field : {m_stock, m_cost, m_lowest, m_standard})
        field->setText(QStringLiteral("0"));
    m_description->clear();
    m_name->setFocus();
    QDialog::showEvent(event);
}

void Tnew_chanpin::save()
{
    if (m_name->text().isEmpty() || m_status->currentIndex() < 0 || m_category->currentIndex() < 0) {
        Msg::warning(this, QStringLiteral("请将标有*号项填写完整"));
        return;
    }
    struct Number {
        NumberField *field;
        const char *caption;
        qint64 value = 0;
    };
    // The order matters twice: it is the order of the warnings, and the insert picks the values by
    // index, 0 to 2 for o5 to o7 and 3 for o10. Moving an entry without changing the bindings
    // below would store a number in the wrong column.
    Number numbers[] = {{m_cost, "成本价"}, {m_lowest, "销售底价"}, {m_standard, "销售标准价"}, {m_stock, "库存量"}};
    for (Number &n : numbers) {
        if (!n.field->wholeNumber(&n.value)) {
            Msg::warning(this, QStringLiteral("%1必须是不大于 %2 的整数。产品没有保存。")
                                   .arg(QString::fromUtf8(n.caption), NumberField::largestText()));
            n.field->setFocus();
            return;
        }
    }
    // The placeholders :a to :k follow the columns o1 to o11 in order, so :e is o5, the cost, and
    // :k is o11, the status. Values are bound, so quotes in a name need no escaping.
    const bool stored = Db::exec(
        m_data->Con_data(),
        QStringLiteral("insert into vtv4 (o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11) values "
                       "(:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k)"),
        {{QStringLiteral(":a"), Db::text(m_name->text())},
         {QStringLiteral(":b"), Db::text(m_category->currentText())},
         {QStringLiteral(":c"), Db::text(m_sub1->currentText())},
         {QStringLiteral(":d"), Db::text(m_sub2->currentText())},
         {QStringLiteral(":e"), numbers[0].value},
         {QStringLiteral(":f"), numbers[1].value},
         {QStringLiteral(":g"), numbers[2].value},
         {QStringLiteral(":h"), Db::text(m_created->text())},
         {QStringLiteral(":i"), Db::text(m_description->toPlainText())},
         {QStringLiteral(":j"), numbers[3].value},
         {QStringLiteral(":k"), Db::text(m_status->currentText())}});
    if (!stored)
        return;
    // Set before accept, so that anything reacting to the accepted signal already reads the new
    // name; a failed or cancelled entry leaves the previous one.
    m_savedName = m_name->text();
    accept();
    // exec returns to its caller only after this slot ends, so the reopen comes before the caller
    // goes on.
    m_data->vtv4_all->reopen();
}
