#include "activities/Tfind_jihua.h"

#include "data/ContainsSearch.h"
#include "data/TData_in.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/SearchFields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QStringList KindNames{QStringLiteral("沟通"), QStringLiteral("拜访"), QStringLiteral("计划")};
// The lookup list of each kind's targets.
constexpr int TargetLists[] = {3, 4, 5};

const QStringList Durations{
    QStringLiteral("0分"),   QStringLiteral("5分"),   QStringLiteral("10分"),  QStringLiteral("15分"),
    QStringLiteral("30分"),  QStringLiteral("45分"),  QStringLiteral("1小时"), QStringLiteral("2小时"),
    QStringLiteral("3小时"), QStringLiteral("8小时"), QStringLiteral("1天"),   QStringLiteral("5天"),
    QStringLiteral("30天")};

using SearchFields::caption;

} // namespace

Tfind_jihua::Tfind_jihua(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_jihua"));
    setWindowTitle(QStringLiteral("搜索销售活动"));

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
    auto *kindCaption = new QLabel(QStringLiteral("活动类型:"), criteria);
    kindCaption->setBuddy(m_kinds->button(0));
    grid->addWidget(kindCaption, 0, 0);
    grid->addLayout(kindRow, 0, 1);

    m_chineseName = SearchFields::text(criteria, QStringLiteral("客户名(中文)"));
    m_englishName = SearchFields::text(criteria, QStringLiteral("客户名(英文)"));
    m_date = new SearchDateField(criteria);
    m_date->setAccessibleName(QStringLiteral("日期"));
    m_priority = SearchFields::choice(criteria, QStringLiteral("优先级"),
                                      {QStringLiteral("高"), QStringLiteral("中"), QStringLiteral("低")});
    m_duration = SearchFields::choice(criteria, QStringLiteral("持续时间"), Durations);

    auto *targetPlace = new QHBoxLayout;
    for (int kind = 0; kind < KindNames.size(); ++kind) {
        QComboBox *target = SearchFields::list(criteria, QStringLiteral("目标") + KindNames[kind],
                                               data->vx(TargetLists[kind]), QStringLiteral("mc1"));
        target->hide();
        targetPlace->addWidget(target);
        m_targets << target;
    }

    int row = 1;
    for (const auto &[text, field] : std::initializer_list<std::pair<QString, QWidget *>>{
             {QStringLiteral("客户名(中文):"), m_chineseName},
             {QStringLiteral("客户名(英文):"), m_englishName},
             {QStringLiteral("日 期:"), m_date},
             {QStringLiteral("优 先 级:"), m_priority},
             {QStringLiteral("持续时间:"), m_duration}}) {
        grid->addWidget(caption(text, field), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("目 标:"), criteria), row, 0);
    grid->addLayout(targetPlace, row, 1);
    grid->setColumnStretch(1, 1);

    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            showTargetOfKind(kind);
    });

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_jihua::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(400, 0)));
}

void Tfind_jihua::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_jihua::clearFields()
{
    m_chineseName->clear();
    m_englishName->clear();
    SearchFields::clear(m_priority);
    SearchFields::clear(m_duration);
    for (QComboBox *target : m_targets) {
        SearchFields::clear(target);
        target->hide();
    }
    m_date->resetToToday();
    // No kind chosen: an exclusive group cannot uncheck its checked button.
    m_kinds->setExclusive(false);
    for (QAbstractButton *button : m_kinds->buttons())
        button->setChecked(false);
    m_kinds->setExclusive(true);
}

void Tfind_jihua::showTargetOfKind(int kind)
{
    for (int i = 0; i < m_targets.size(); ++i)
        m_targets[i]->setVisible(i == kind);
}

void Tfind_jihua::search()
{
    const int kind = m_kinds->checkedId();
    if (kind < 0)
        return;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("e5"), KindNames[kind]},
        {QStringLiteral("e11"), m_chineseName->text()},
        {QStringLiteral("e12"), m_englishName->text()},
        {QStringLiteral("e3"), m_date->criterion()},
        {QStringLiteral("e6"), SearchFields::textOf(m_priority)},
        {QStringLiteral("e8"), SearchFields::textOf(m_duration)},
        {QStringLiteral("e7"), SearchFields::textOf(m_targets[kind])},
    };
    if (!ContainsSearch::run(m_data->vtv1_all, criteria, QStringLiteral("eid")))
        return;
    accept();
}
