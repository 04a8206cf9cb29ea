/*
 * Shows one product as labels plus a read-only text box for the description. addValueRows returns
 * the labels keyed by column name, and setProduct and shownText both work from that map, so a row
 * added to the table needs no other code. setProduct copies texts, so the window keeps showing
 * them until it is called again, whatever happens to the record set.
 */
#include "products/Tover_chanpin.h"

#include "data/RecordSet.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tover_chanpin::Tover_chanpin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("over_chanpin"));
    setWindowTitle(QStringLiteral("产品详细信息"));

    auto *basics = new QGroupBox(QStringLiteral("基本信息"), this);
    auto *grid = new QGridLayout(basics);
    m_values = FormParts::addValueRows(grid, {
        {"o1", "名 称:", 0, 0},   {"o11", "状 态:", 1, 0},        {"o2", "大 类:", 2, 0},
        {"o3", "细类1:", 3, 0},   {"o4", "细类2:", 4, 0},         {"o8", "创建日期:", 5, 0},
        {"o10", "库 存 量:", 0, 1}, {"o5", "成 本 价:￥", 1, 1}, {"o6", "销售底价:￥", 2, 1},
        {"o7", "销售标准价:￥", 3, 1},
    }, 150);

    auto *descriptionBox = new QGroupBox(QStringLiteral("描述"), this);
    m_description = new QPlainTextEdit(descriptionBox);
    m_description->setObjectName(QStringLiteral("o9"));
    m_description->setAccessibleName(QStringLiteral("描述"));
    m_description->setReadOnly(true);
    auto *descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->addWidget(m_description);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basics);
    layout->addWidget(descriptionBox, 1);
    makeFixedWindow(this, QSize(560, 380));
}

void Tover_chanpin::setProduct(const RecordSet &products)
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(products.text(it.key()));
    m_description->setPlainText(products.text(QStringLiteral("o9")));
}

QString Tover_chanpin::shownText(const QString &column) const
{
    // The description has no label in m_values and is answered from its own box.
    if (column == QLatin1String("o9"))
        return m_description->toPlainText();
    // For a column without a label the hash gives a null pointer, which is turned into an empty
    // string.
    QLabel *label = m_values.value(column);
    return label ? label->text() : QString();
}
