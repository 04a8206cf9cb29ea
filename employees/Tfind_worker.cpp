/*
 * Describes the employee search as a table of captions, columns and field kinds, from which the
 * base dialog's field set makes the inputs in three groups. When a search runs, the criteria are
 * collected from those inputs and applied to the same record set the employee list shows.
 */
#include "employees/Tfind_worker.h"

#include "data/TData_in.h"

#include <QGridLayout>
#include <QGroupBox>

using namespace SearchFields;

namespace {

// The second pair of columns.
constexpr Place Right{NextRow, 3};

} // namespace

Tfind_worker::Tfind_worker(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_worker"), QStringLiteral("搜索员工"), parent)
    , m_data(data)
{
    auto *basic = new QGroupBox(QStringLiteral("基本信息"), this);
    auto *basicGrid = new QGridLayout(basic);
    auto *work = new QGroupBox(QStringLiteral("工作信息"), this);
    auto *workGrid = new QGridLayout(work);
    auto *contact = new QGroupBox(QStringLiteral("联系方式"), this);
    auto *contactGrid = new QGridLayout(contact);
    // One kind shared by both date entries, so u17 and u18 behave alike.
    const Kind pickerKeepingItsDay = date(DateOnShow::AsLeft);

    // Each entry ties a caption to a column by name, not by position: 籍贯 is u7 although it follows
    // u12. A wrong name compiles and would search another column. Lists 17, 18 and 19 are those
    // the employee form offers for u19, u5 and u4.
    fields().build({
        {"中文名:",   "u1",  text(),                                           basicGrid},
        {"英文名:",   "u2",  text(),                                           basicGrid, Right},
        {"性  别:",   "u20", choice({QStringLiteral("男"), QStringLiteral("女")}), basicGrid},
        {"民  族:",   "u6",  text(),                                           basicGrid, Right},
        {"身份证号:", "u8",  text(),                                           basicGrid},
        {"学    历:", "u9",  text(),                                           basicGrid, Right},
        {"毕业学校:", "u10", text(),                                           basicGrid},
        {"所学专业:", "u11", text(),                                           basicGrid, Right},
        {"工作年限:", "u12", text(),                                           basicGrid},
        {"籍    贯:", "u7",  text(),                                           basicGrid, Right},
        {"状  态:",   "u19", list(data->vx(17)),                               workGrid},
        {"部  门:",   "u5",  list(data->vx(18)),                               workGrid, Right},
        {"职  务:",   "u4",  list(data->vx(19)),                               workGrid},
        {"入司时间:", "u17", pickerKeepingItsDay,                              workGrid, Right},
        {"转正时间:", "u18", pickerKeepingItsDay,                              workGrid},
        {"居住地:",   "u13", text(),                                           contactGrid},
        {"邮 编:",    "u14", text(),                                           contactGrid, Right},
        {"电  话:",   "u15", text(),                                           contactGrid},
        {"手 机:",    "u16", text(),                                           contactGrid, Right},
        {"E-mail:",   "u22", text(),                                           contactGrid},
    });
    // Columns 1 and 3 get equal stretch, so they share spare width evenly while the others, left
    // at 0, don't take any.
    for (QGridLayout *grid : {basicGrid, workGrid, contactGrid}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
    }
    finish({basic, work, contact}, 560);
}

// Criteria are read afresh on each call, so changes made since the last search count.
void Tfind_worker::search()
{
    run(m_data->utm1_all, fields().criteria(), QStringLiteral("uid"), NothingFound::Say);
}
