/*
 * Builds a search form for sales analyses and turns its fields into conditions on the shared list
 * vtv2_all. The constructor describes each criterion as one table row with caption, column, editor
 * and target grid; search later picks the fields up again by those column names. Because the
 * result goes into the shared record set, it also shows in the other places that use that list.
 */
#include "analyses/Tfind_fenxi.h"

#include "data/TData_in.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace SearchFields;

Tfind_fenxi::Tfind_fenxi(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_fenxi"), QStringLiteral("搜索销售分析"), parent)
    , m_data(data)
{
    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    auto *inner = new QVBoxLayout(criteria);
    auto *names = new QGridLayout;
    inner->addLayout(names);
    // Each group box with its grid, in the criteria box one below the other.
    auto group = [criteria, inner](const QString &title) {
        // The box belongs to the criteria box and the returned grid is the box's own layout, so
        // fields added to the grid land inside that box.
        auto *box = new QGroupBox(title, criteria);
        inner->addWidget(box);
        return new QGridLayout(box);
    };
    QGridLayout *product = group(QStringLiteral("目标产品"));
    QGridLayout *sales = group(QStringLiteral("销售信息"));
    QGridLayout *extra = group(QStringLiteral("附加信息"));
    QGridLayout *stage = group(QStringLiteral("销售进程"));

    // The column names in this table are the keys that search lists again, so a criterion added
    // here needs its name there too.
    fields().build({
        {"客户名(中文):", "h12", text(),                            names},
        {"客户名(英文):", "h13", text(),                            names},
        {"",              "h2",  list(data->vtv4_all, "o1"),        product, {0, 0}, "目标产品"},
        {"数量",          "h4",  digits(8),                         sales},
        {"单价",          "h5",  digits(8),                         sales},
        {"总计",          "h6",  digits(),                          sales},
        {"预计签单日期",  "h7",  date(),                            sales},
        {"概率",          "h8",  text(2),                           sales,   {}, "", "%"},
        {"销售类型",      "h3",  list(data->vx(10)),                sales},
        {"主要竞争对手:", "h10", list(data->vx(12)),                extra},
        {"",              "h9",  list(data->vx(11)),                stage,   {0, 0}, "销售进程"},
    });
    extra->setColumnStretch(1, 1);
    finish({criteria}, 380);
}

void Tfind_fenxi::search()
{
    // The conditions in the order the statement joins them.
    const QList<const char *> order{"h12", "h13", "h2", "h4", "h5", "h6", "h7", "h3", "h10", "h9", "h8"};
    // The order differs from the form: h8 stands between h7 and h3 on screen but is joined last.
    // The list names the same eleven columns as the table in the constructor.
    run(m_data->vtv2_all, fields().criteria(order), QStringLiteral("hid"), NothingFound::Say);
}
