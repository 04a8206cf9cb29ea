/*
 * Collects a new activity for one customer and inserts it into vtv1. The caller hands over the
 * customer with setCustomer() before showing the window; each opening then runs reset(), which
 * restores the defaults but leaves the customer alone. The chosen kind is a single number, m_kind,
 * that picks the visible target box and the row of Kinds with the stored name, code and lookup
 * list. save() writes the row, reloads vtv1_all, closes the window, pops up a notification and
 * navigates to the activities tab.
 */
#include "activities/Tnew_sell.h"

#include "activities/ActivityChoices.h"
#include "core/Clock.h"
#include "customers/Navigation.h"
#include "customers/TFrame_lianxiren.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "lookups/LookupLists.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormCaption.h"
#include "widgets/PickOnlyComboBox.h"
#include "widgets/Pictures.h"
#include "widgets/PlainTextField.h"
#include "widgets/SlideNotification.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The strings are UTF-8 bytes, so the Chinese ones need QString::fromUtf8() wherever they are
// used.
struct KindInfo {
    const char *name;     // e5
    const char *code;     // e10
    int targetList;       // lookup list of its targets
    const char *praise;   // text of the notification after saving
};

// The order must match enum Kind, since button ids, target pages and this table share the index.
// Plan is 2, so it stores "计划" in e5 and "3" in e10 and offers list 5.
const KindInfo Kinds[] = {
    {"沟通", "1", 3, "添加了新的沟通活动,努力！"},
    {"拜访", "2", 4, "添加了新的拜访活动,努力！"},
    {"计划", "3", 5, "添加了新的计划活动,努力！"},
};

} // namespace

// lookups and navigation are borrowed and must outlive the window; save() uses navigation
// directly, so it has to be non-null.
Tnew_sell::Tnew_sell(TData_in *data, LookupEditors &lookups, Navigation *navigation, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_navigation(navigation)
    , m_customerName(new QLabel(this))
    , m_customerAddress(new QLabel(this))
    , m_customerEnglish(new QLabel(this))
    , m_tabs(new QTabWidget(this))
    , m_kinds(new QButtonGroup(this))
    , m_priority(new PickOnlyComboBox(this))
    , m_duration(new PickOnlyComboBox(this))
    , m_date(new DatePicker(this))
    , m_time(new TimePicker(this))
    , m_targetPlace(new QStackedWidget(this))
    , m_targetList(new QPushButton(QStringLiteral("..."), this))
    , m_details(new PlainTextField(this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("new_sell"));
    setWindowTitle(QStringLiteral("创建销售活动"));

    // The selected customer
    auto *customer = new QGroupBox(QStringLiteral("您选中的客户"), this);
    auto *customerLine = new QHBoxLayout(customer);
    QFont bold = font();
    bold.setBold(true);
    m_customerName->setFont(bold);
    m_customerName->setObjectName(QStringLiteral("customerName"));
    m_customerAddress->setObjectName(QStringLiteral("customerAddress"));
    m_customerEnglish->setObjectName(QStringLiteral("customerEnglish"));
    customerLine->addWidget(m_customerName);
    customerLine->addWidget(m_customerAddress);
    customerLine->addWidget(m_customerEnglish);
    customerLine->addStretch();

    // Tab 常规
    auto *general = new QWidget(m_tabs);
    auto *form = new QFormLayout(general);
    auto *kindLine = new QHBoxLayout;
    // The id given here is what idClicked later passes to chooseKind().
    for (int k = 0; k < 3; ++k) {
        auto *b = new QRadioButton(QString::fromUtf8(Kinds[k].name), general);
        m_kinds->addButton(b, k);
        m_kindButtons << b;
        kindLine->addWidget(b);
    }
    kindLine->addStretch();
    auto *kindCaption = new QLabel(QStringLiteral("活动类型:"), general);
    form->addRow(kindCaption, kindLine);

    m_priority->setObjectName(QStringLiteral("priority"));
    m_priority->addItems(ActivityChoices::priorities());
    form->addRow(formCaption(QStringLiteral("优 先 级:"), m_priority, false, general), m_priority);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_duration->addItems(ActivityChoices::durations());
    form->addRow(formCaption(QStringLiteral("持续时间:"), m_duration, false, general), m_duration);

    m_date->setObjectName(QStringLiteral("date"));
    m_time->setObjectName(QStringLiteral("time"));
    auto *when = new QHBoxLayout;
    when->addWidget(m_date);
    when->addWidget(formCaption(QStringLiteral("时 间:"), m_time, false, general));
    when->addWidget(m_time);
    auto *alarm = new QLabel(general);
    alarm->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/activities/alarm.svg"), QSize(16, 16)));
    when->addWidget(alarm);
    // The reminder is always on: every activity rings when its minute comes.
    auto *remind = new QCheckBox(QStringLiteral("到时自动提醒"), general);
    remind->setObjectName(QStringLiteral("remind"));
    remind->setChecked(true);
    remind->setEnabled(false);
    when->addWidget(remind);
    when->addStretch();
    form->addRow(formCaption(QStringLiteral("日 期:"), m_date, false, general), when);

    // Each kind gets its own box on its own page, so a target picked under one kind survives a
    // switch to another and back. The lookup record set itself is the model, so the box shows its
    // mc1 column without copying entries.
    for (int k = 0; k < 3; ++k) {
        auto *target = new QComboBox(m_targetPlace);
        RecordSet *list = data->vx(Kinds[k].targetList);
        target->setModel(list);
        target->setModelColumn(list->column(QStringLiteral("mc1")));
        target->setObjectName(QStringLiteral("target%1").arg(k + 1));
        target->setAccessibleName(QStringLiteral("目标"));
        m_targets << target;
        m_targetPlace->addWidget(target);
    }
    m_targetPlace->setFixedHeight(m_targets.first()->sizeHint().height());
    m_targetList->setObjectName(QStringLiteral("targetList"));
    m_targetList->setAccessibleName(QStringLiteral("目标菜单"));
    // Keeps Enter from opening the list editor, as an autoDefault button in a dialog can answer
    // it.
    m_targetList->setAutoDefault(false);
    m_targetList->setFixedWidth(32);
    auto *targetLine = new QHBoxLayout;
    targetLine->addWidget(m_targetPlace, 1);
    targetLine->addWidget(m_targetList);
    auto *targetCaption = new QLabel(QStringLiteral("目 标:"), general);
    targetCaption->setBuddy(m_targetPlace);
    form->addRow(targetCaption, targetLine);
    m_tabs->addTab(general, QStringLiteral("常规"));

    // Tab 详细
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setAccessibleName(QStringLiteral("详细"));
    m_tabs->addTab(m_details, QStringLiteral("详细"));

    // Neither button answers Enter.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(customer);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // idClicked fires for clicks, not for setChecked(), so reset() has to call chooseKind()
    // itself.
    connect(m_kinds, &QButtonGroup::idClicked, this, &Tnew_sell::chooseKind);
    connect(m_targetList, &QPushButton::clicked, this, &Tnew_sell::openTargetList);
    connect(m_ok, &QPushButton::clicked, this, &Tnew_sell::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedWindow(this, QSize(460, 340));
}

// The values are kept apart from the labels because save() binds them: aid to e2, a1 to e11, a2 to
// e12 and a12 to e13.
void Tnew_sell::setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12)
{
    m_aid = aid;
    m_a1 = a1;
    m_a2 = a2;
    m_a12 = a12;
    m_customerName->setText(a1);
    m_customerAddress->setText(a12);
    m_customerEnglish->setText(a2);
}

void Tnew_sell::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a real opening resets the form; a restore from minimized is spontaneous and must keep
    // what was entered.
    if (!event->spontaneous())
        reset();
}

void Tnew_sell::reset()
{
    const QDateTime now = Clock::now();
    m_date->setDate(now.date());
    // Drops the seconds: 14:37:52 becomes 14:37:00.
    m_time->setTime(QTime(now.time().hour(), now.time().minute()));
    // Index -1 leaves currentText() empty until the user picks a target.
    for (QComboBox *target : std::as_const(m_targets))
        target->setCurrentIndex(-1);
    m_kindButtons[Communication]->setChecked(true);
    chooseKind(Communication);
    m_remind = QStringLiteral("0");
    // Both defaults are picked by text, so the words must exist in the ActivityChoices lists.
    m_duration->setCurrentText(QStringLiteral("1小时"));
    m_priority->setCurrentText(QStringLiteral("中"));
    m_details->setPlainText(QStringLiteral("对此销售活动的一些描述......"));
    m_tabs->setCurrentIndex(0);
}

void Tnew_sell::chooseKind(int kind)
{
    m_kind = kind;
    m_targetPlace->setCurrentIndex(kind);
}

void Tnew_sell::openTargetList()
{
    // Edits the list behind the visible target box, since m_kind selects both.
    LookupLists::openEditor(m_lookups, Kinds[m_kind].targetList);
}

void Tnew_sell::save()
{
    const KindInfo &kind = Kinds[m_kind];
    // e3 holds date and time joined by a space, and e4 repeats the time alone.
    const QString due = m_date->storedText() + QLatin1Char(' ') + m_time->storedText();
    // Placeholders follow the column order, :a for e2 up to :n for e15, so a new column needs its
    // name, placeholder and value added together. Of the three target boxes only the one of the
    // chosen kind is stored.
    const bool stored = Db::exec(
        m_data->Con_data(),
        QStringLiteral("insert into vtv1 (e2,e3,e4,e5,e6,e7,e8,e9,e10,e11,e12,e13,e14,e15 )"
                       "values (:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m,:n)"),
        {{QStringLiteral(":a"), m_aid},
         {QStringLiteral(":b"), due},
         {QStringLiteral(":c"), m_time->storedText()},
         {QStringLiteral(":d"), QString::fromUtf8(kind.name)},
         {QStringLiteral(":e"), Db::text(m_priority->currentText())},
         {QStringLiteral(":f"), Db::text(m_targets[m_kind]->currentText())},
         {QStringLiteral(":g"), Db::text(m_duration->currentText())},
         {QStringLiteral(":h"), Db::text(m_details->toPlainText())},
         {QStringLiteral(":i"), QString::fromUtf8(kind.code)},
         {QStringLiteral(":j"), Db::text(m_a1)},
         {QStringLiteral(":k"), Db::text(m_a2)},
         {QStringLiteral(":l"), Db::text(m_a12)},
         {QStringLiteral(":m"), m_remind},
         {QStringLiteral(":n"), QStringLiteral("正常")}});
    // Nothing is cleared on failure, and the window stays open for another try.
    if (!stored)
        return;
    // The insert went through Db::exec() and not through vtv1_all, so the set has to be reloaded.
    m_data->vtv1_all->reopen();
    accept();
    SlideNotification::popup(QStringLiteral("新销售活动"),
                             QStringLiteral("\n") + QString::fromUtf8(kind.praise) + QStringLiteral("\n\n"),
                             SlideNotification::newActivityLook());
    // Reached only after a stored row; a cancelled or failed entry leaves the user in the view
    // they came from.
    m_navigation->showView(Navigation::View::CustomerWorkspace);
    m_navigation->Frame_lianxiren1()->showTab(TFrame_lianxiren::Tab::Activities);
}
