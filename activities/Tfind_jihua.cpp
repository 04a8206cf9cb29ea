/*
 * Builds the activity search form and turns its entries into criteria for a search on vtv1_all.
 * One index runs through the whole window: the kind's radio button id, its name in KindNames, its
 * lookup list in TargetLists and its box in m_targets. Checking a kind reveals the matching target
 * box, and search() reads that box alone. The other criteria come from fields(), while the kind
 * and target widgets are handled by hand, both when searching and when clearing.
 */
#include "activities/Tfind_jihua.h"

#include "activities/ActivityChoices.h"
#include "data/TData_in.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace SearchFields;

namespace {

// Order matters here: position 2, "计划", pairs with list 5 and with the third target box.
const QStringList KindNames{QStringLiteral("沟通"), QStringLiteral("拜访"), QStringLiteral("计划")};
// The lookup list of each kind's targets.
constexpr int TargetLists[] = {3, 4, 5};

} // namespace

Tfind_jihua::Tfind_jihua(TData_in *data, QWidget *parent)
    : SearchDialog(QStringLiteral("find_jihua"), QStringLiteral("搜索销售活动"), parent)
    , m_data(data)
{
    auto *criteria = new QGroupBox(QStringLiteral("自定义条件搜索"), this);
    auto *grid = new QGridLayout(criteria);

    auto *kindRow = new QHBoxLayout;
    m_kinds = new QButtonGroup(this);
    for (int kind = 0; kind < KindNames.size(); ++kind) {
        auto *button = new QRadioButton(KindNames[kind], criteria);
        m_kinds->addButton(button, kind);
        kindRow->addWidget(button);
    }
    kindRow->addStretch();
    // The radio buttons name themselves; the caption only leads to the first.
    auto *kindCaption = new QLabel(QStringLiteral("活动类型:"), criteria);
    kindCaption->setBuddy(m_kinds->button(0));
    grid->addWidget(kindCaption, 0, 0);
    grid->addLayout(kindRow, 0, 1);

    fields().build({
        {"客户名(中文):", "e11", text(),                                grid},
        {"客户名(英文):", "e12", text(),                                grid},
        {"日 期:",        "e3",  date(),                                grid},
        {"优 先 级:",     "e6",  choice(ActivityChoices::priorities()), grid},
        {"持续时间:",     "e8",  choice(ActivityChoices::durations()),  grid},
    });

    // Only the targets of the chosen kind show.
    auto *targetPlace = new QHBoxLayout;
    for (int kind = 0; kind < KindNames.size(); ++kind) {
        QComboBox *target = listBox(criteria, QStringLiteral("目标") + KindNames[kind],
                                    data->vx(TargetLists[kind]), QStringLiteral("mc1"));
        target->hide();
        targetPlace->addWidget(target);
        m_targets << target;
    }
    // Taken after fields().build() has added its rows, so the target goes on the next free row.
    const int targetRow = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("目 标:"), criteria), targetRow, 0);
    grid->addLayout(targetPlace, targetRow, 1);
    grid->setColumnStretch(1, 1);

    // Moving from kind 0 to kind 2 sends (0, false) and (2, true); only the second may change the
    // boxes. Unchecking in clearFields() therefore leaves them hidden.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            showTargetOfKind(kind);
    });
    finish({criteria}, 400);
}

void Tfind_jihua::clearFields()
{
    SearchDialog::clearFields();
    // The target boxes were not built through fields(), so they are reset here; index -1 leaves no
    // entry chosen.
    for (QComboBox *target : std::as_const(m_targets)) {
        target->setCurrentIndex(-1);
        target->hide();
    }
    // No kind chosen: an exclusive group cannot uncheck its checked button.
    m_kinds->setExclusive(false);
    for (QAbstractButton *button : m_kinds->buttons())
        button->setChecked(false);
    // Without this a later click could leave two kinds checked at once.
    m_kinds->setExclusive(true);
}

void Tfind_jihua::showTargetOfKind(int kind)
{
    for (int i = 0; i < m_targets.size(); ++i)
        m_targets[i]->setVisible(i == kind);
}

void Tfind_jihua::search()
{
    // checkedId() is -1 while no button is checked, which is no valid index for the lists below.
    const int kind = m_kinds->checkedId();
    if (kind < 0)
        return;
    QList<ContainsSearch::Criterion> criteria{{QStringLiteral("e5"), KindNames[kind]}};
    criteria << fields().criteria();
    criteria.append({QStringLiteral("e7"), m_targets[kind]->currentText()});
    run(m_data->vtv1_all, criteria, QStringLiteral("eid"), NothingFound::Silent);
}
