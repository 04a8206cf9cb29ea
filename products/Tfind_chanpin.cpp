/*
 * Builds one criterion per searchable product column and, on search, runs the criteria against
 * vtv4_all itself, so the product list shows the result. The names given to build are the keys
 * that search passes to criteria, so both lists must name the same columns. The description, o9,
 * has no field here.
 */
#include "products/Tfind_chanpin.h"

#include "data/TData_in.h"

#include <QGridLayout>
#include <QGroupBox>

using namespace SearchFields;

namespace {

// Number fields drop every key but a digit, with a beep.
Kind number(int maxLength = 0)
{
    return ruled(KeyFilter::Rule::Digits, maxLength, true);
}

// The second pair of columns.
constexpr Place Right{NextRow, 3};

} // namespace

Tfind_chanpin::Tfind_chanpin(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_chanpin"), QStringLiteral("搜索产品"), parent)
    , m_data(data)
{
    auto *basic = new QGroupBox(QStringLiteral("基本信息"), this);
    auto *grid = new QGridLayout(basic);
    // The four drop-down criteria take their choices from lists 16, 13, 14 and 15, the same
    // numbers the new and edit windows use for these columns.
    fields().build({
        {"名 称:",        "o1",  text(),             grid},
        {"状 态:",        "o11", list(data->vx(16)), grid},
        {"大 类:",        "o2",  list(data->vx(13)), grid},
        {"细类1:",        "o3",  list(data->vx(14)), grid},
        {"细类2:",        "o4",  list(data->vx(15)), grid},
        {"创建日期:",     "o8",  date(),             grid, Right},
        {"库 存 量:",     "o10", number(),           grid, Right},
        {"成 本 价:￥",   "o5",  number(20),         grid, Right},
        {"销售底价:￥",   "o6",  number(),           grid, Right},
        {"销售标准价:￥", "o7",  number(),           grid, Right},
    });
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    finish({basic}, 560);
}

void Tfind_chanpin::search()
{
    // The conditions in the order the statement joins them.
    const QList<const char *> order{"o1", "o8", "o11", "o2", "o3", "o4", "o10", "o5", "o6", "o7"};
    run(m_data->vtv4_all, fields().criteria(order), QStringLiteral("oid"), NothingFound::Say);
}
