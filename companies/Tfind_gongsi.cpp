/*
 * Describes the search form as a table of fields, each with its caption, column, kind of input and
 * grid cell, and leaves building and layout to the SearchDialog base. search() turns the same
 * fields into criteria, in an order of its own, and runs them on the shared atc2_all.
 */
#include "companies/Tfind_gongsi.h"

#include "data/TData_in.h"
#include "widgets/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace SearchFields;
using Rule = KeyFilter::Rule;

Tfind_gongsi::Tfind_gongsi(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_gongsi"), QStringLiteral("搜索公司"), parent)
    , m_data(data)
{
    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    // The braces in each entry give row, column and, where present, column span: {0, 1, 3} fills
    // columns 1 to 3 of row 0, while {7, 1} and {7, 2} set area code and number side by side. An
    // empty caption continues the row above.
    auto *grid = new QGridLayout(criteria);
    // Rows in tab order, which takes 产品 before the lists above it.
    fields().build({
        {"公司名称:", "c1",  ruled(Rule::NoSpace, 150),         grid, {0, 1, 3}},
        {"英文名称:", "c2",  ruled(Rule::LowerDigitsDash, 150), grid, {1, 1, 3}},
        {"简称:",     "c3",  ruled(Rule::NoSpace, 8),           grid, {2, 1, 3}},
        {"地    址:", "c4",  ruled(Rule::NoSpace, 190),         grid, {3, 1, 3}},
        {"邮编:",     "c5",  digits(10),                        grid, {4, 1, 3}},
        {"网    站:", "c6",  ruled(Rule::LowerDigitsDot, 75),   grid, {5, 1, 3}},
        {"总    机:", "c14", areaCode(),                        grid, {7, 1}, "总机区号"},
        {"",          "c11", phoneNumber(),                     grid, {7, 2}, "总机号码"},
        {"传    真:", "c15", areaCode(),                        grid, {8, 1}, "传真区号"},
        {"",          "c12", phoneNumber(),                     grid, {8, 2}, "传真号码"},
        {"",          "c16", extension(),                       grid, {8, 3}, "传真分机号"},
        {"产    品:", "c8",  ruled(Rule::NoSpace),              grid, {11, 1, 3}},
        {"所属行业:", "c9",  list(data->vx(6)),                 grid, {9, 1, 3}},
        {"销售规模:", "c10", list(data->vx(7)),                 grid, {10, 1, 3}},
        {"关    系:", "c7",  list(data->vx(8)),                 grid, {12, 1, 3}},
    });
    // The table leaves row 6 free for this hint, just above the phone rows 7 and 8.
    grid->addWidget(FormParts::phoneHint(criteria), 6, 1, 1, 3);
    grid->setColumnStretch(2, 1);
    finish({criteria}, 460);
}

void Tfind_gongsi::search()
{
    // The conditions in the order the statement joins them.
    const QList<const char *> order{"c1", "c2",  "c3",  "c4",  "c5",  "c6",  "c7", "c8",
                                    "c9", "c10", "c11", "c12", "c14", "c15", "c16"};
    // The list has to name the same fifteen columns as the constructor's table; c13 and c17 have
    // no search field.
    run(m_data->atc2_all, fields().criteria(order), QStringLiteral("cid"), NothingFound::SayAndClear);
}
