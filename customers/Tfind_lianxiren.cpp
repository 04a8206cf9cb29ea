/*
 * Builds a search form from a table in which each row ties an input to a column of the customer
 * list. On a search, the filled form is turned into criteria and run against the shared atc1_all,
 * so the result appears in whatever shows that set. The base class supplies the dialog frame and
 * the running of the query.
 */
#include "customers/Tfind_lianxiren.h"

#include "data/TData_in.h"
#include "widgets/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace SearchFields;

Tfind_lianxiren::Tfind_lianxiren(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_lianxiren"), QStringLiteral("搜索联系人"), parent)
    , m_data(data)
{
    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    auto *basic = new QGroupBox(QStringLiteral("基本信息"), criteria);
    auto *basicGrid = new QGridLayout(basic);
    auto *belongs = new QGroupBox(QStringLiteral("所属"), criteria);
    auto *belongsGrid = new QGridLayout(belongs);

    const QStringList titles{QStringLiteral("先生"), QStringLiteral("女士")};
    // Each row gives caption, column, kind of input, grid and position; inputs without a caption
    // have a name at the end instead. Positions are row, column and an optional column span: a1 at
    // {0, 1, 2} fills columns 1 and 2 of row 0 and leaves column 3 to a12.
    fields().build({
        {"中文名:", "a1",  text(10),                    basicGrid,   {0, 1, 2}},
        {"英文名:", "a2",  text(25),                    basicGrid,   {1, 1, 3}},
        {"",        "a12", choice(titles),              basicGrid,   {0, 3},    "称呼"},
        {"电话:",   "a19", areaCode(),                  basicGrid,   {3, 1},    "电话区号"},
        {"",        "a3",  phoneNumber(),               basicGrid,   {3, 2},    "电话号码"},
        {"",        "a22", extension(),                 basicGrid,   {3, 3},    "电话分机号"},
        {"传真:",   "a21", areaCode(),                  basicGrid,   {4, 1},    "传真区号"},
        {"",        "a7",  phoneNumber(),               basicGrid,   {4, 2},    "传真号码"},
        {"",        "a24", extension(),                 basicGrid,   {4, 3},    "传真分机号"},
        {"手机:",   "a27", areaCode(),                  basicGrid,   {5, 1},    "手机前缀"},
        {"",        "a5",  phoneNumber(),               basicGrid,   {5, 2, 2}, "手机号码"},
        {"E-mail:", "a8",  text(45),                    basicGrid,   {6, 1, 3}},
        {"公司:",   "a18", list(data->atc2_all, "c1"), belongsGrid, {0, 1}},
        {"部门:",   "a13", list(data->vx(1)),           belongsGrid, {1, 1}},
        {"职务:",   "a26", list(data->vx(2)),           belongsGrid, {2, 1}},
    });
    // Goes into row 2, which the table above skips for it.
    basicGrid->addWidget(FormParts::phoneHint(basic), 2, 1, 1, 3);
    basicGrid->setColumnStretch(2, 1);
    // Row 3 is empty and takes the spare height, keeping the three lists together at the top.
    belongsGrid->setRowStretch(3, 1);
    belongsGrid->setColumnStretch(1, 1);

    auto *groups = new QHBoxLayout(criteria);
    groups->addWidget(basic, 3);
    groups->addWidget(belongs, 2);
    finish({criteria}, 620);
}

// The names here are the same fifteen columns as in the constructor's table, in another order. A
// new search field has to be added in both places.
void Tfind_lianxiren::search()
{
    // The conditions in the order the statement joins them.
    const QList<const char *> order{"a1",  "a2",  "a3",  "a5",  "a7",  "a8",  "a12", "a13",
                                    "a26", "a18", "a19", "a21", "a22", "a24", "a27"};
    run(m_data->atc1_all, fields().criteria(order), QStringLiteral("aid"), NothingFound::SayAndClear);
}
