/*
 * Turns a recognised combo box text into a new query on the record set passed in, so whatever
 * shows that set changes with it.
 */
#include "activities/ActivityKindFilter.h"

#include "data/RecordSet.h"

ActivityKindFilter::ActivityKindFilter(RecordSet *activities, QWidget *parent)
    : QComboBox(parent)
    , m_activities(activities)
{
    setObjectName(QStringLiteral("kindFilter"));
    setAccessibleName(QStringLiteral("活动类型"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems({QStringLiteral("全部"), QStringLiteral("沟通"), QStringLiteral("拜访"), QStringLiteral("计划")});
    setCurrentText(QStringLiteral("全部"));
    setMinimumWidth(90);
    // Connected last, so filling the list and preselecting "全部" run no query.
    connect(this, &QComboBox::currentTextChanged, this, &ActivityKindFilter::apply);
}

// Runs on every text change, typing included: "沟" matches no branch and leaves the list alone,
// "沟通" queries e5 with "%沟通%".
void ActivityKindFilter::apply(const QString &text)
{
    if (text == QStringLiteral("全部")) {
        m_activities->rerun();  // every activity, by e3 descending
    } else if (text == QStringLiteral("沟通") || text == QStringLiteral("拜访") || text == QStringLiteral("计划")) {
        m_activities->rerun(QStringLiteral("select * from vtv1 where e5 like :a order by e3 DESC nulls last"),
                            {{QStringLiteral(":a"), QStringLiteral("%") + text + QStringLiteral("%")}});
    }
}
