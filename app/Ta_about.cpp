#include "app/Ta_about.h"

#include "activities/Tring.h"
#include "app/Forms.h"
#include "core/Clock.h"
#include "core/Places.h"
#include "core/Sound.h"
#include "data/Db.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "widgets/FixedWindow.h"
#include "widgets/SlideNotification.h"
#include "widgets/ValueLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSqlQuery>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString MinuteForm = QStringLiteral("yyyy-MM-dd HH:mm");
// A late tick catches up on the minutes it skipped, but not on hours of a
// sleeping computer.
const int MaxCatchUpMinutes = 60;

QDateTime minuteOf(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), t.timeSpec());
}


constexpr int AboutWidth = 420;

QLabel *banner()
{
    QSvgRenderer svg(QStringLiteral(":/about/banner.svg"));
    const QSize size = svg.defaultSize();
    QPixmap pixmap(size * 2);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        svg.render(&painter);
    }
    pixmap.setDevicePixelRatio(2);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("banner"));
    label->setPixmap(pixmap);
    label->setFixedSize(size);
    label->setAccessibleName(QStringLiteral("Tandrel CRM"));
    return label;
}

// Where this run keeps its settings and its data: the program's own folder
// when portable, the user's folders when installed (core/Places.h). The
// paths are selectable, to be copied.
QGroupBox *whereTheDataIs(const Settings &settings)
{
    auto *group = new QGroupBox(QStringLiteral("文件位置"));
    group->setObjectName(QStringLiteral("placesGroup"));
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    const QString pairs[][2] = {
        {QStringLiteral("设置文件夹:"), QDir::toNativeSeparators(QFileInfo(settings.path()).absolutePath())},
        {QStringLiteral("数据文件夹:"), QDir::toNativeSeparators(QDir(Places::current().data).absolutePath())},
    };
    for (const auto &pair : pairs) {
        auto *caption = new QLabel(pair[0]);
        auto *value = new ValueLabel(pair[1]);
        value->setObjectName(QStringLiteral("placeValue"));
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, value);
        value->setCaption(caption);
    }
    return group;
}

// The visible content, top to bottom: banner, version group, where the files
// are, rights notice, empty status bar. Nothing here is read or written after
// start.
QWidget *aboutContent(const Settings &settings)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("aboutContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(banner());

    auto *version = new QGroupBox(QStringLiteral("版本信息"));
    version->setObjectName(QStringLiteral("versionGroup"));
    auto *form = new QFormLayout(version);
    form->setLabelAlignment(Qt::AlignRight);
    const QString pairs[][2] = {
        {QStringLiteral("发行版本:"), QStringLiteral("v2.08")},
        {QStringLiteral("发行日期:"), QStringLiteral("2008-11-30")},
        {QStringLiteral("内部版本:"), QStringLiteral("20826.39.00")},
        {QStringLiteral("官方网站:"), settings.webSite()},
    };
    for (const auto &pair : pairs) {
        auto *caption = new QLabel(pair[0]);
        auto *value = new ValueLabel(pair[1]);  // the web site is text here, not a link
        form->addRow(caption, value);
        value->setCaption(caption);
    }
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->addWidget(version);
    inner->addWidget(whereTheDataIs(settings));
    auto *rights = new QLabel(QStringLiteral("版权所有 © 2008 Tandrel CRM。保留所有权利。"));
    rights->setObjectName(QStringLiteral("rightsNotice"));
    rights->setAlignment(Qt::AlignCenter);
    inner->addWidget(rights);
    layout->addLayout(inner);
    layout->addStretch();

    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("aboutStatusBar"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    return content;
}

} // namespace

Ta_about::Ta_about(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
    , m_reminderTimer(new QTimer(this))
    , m_lastChecked(minuteOf(Clock::now()))
{
    setObjectName(QStringLiteral("a_about"));
    setWindowTitle(QStringLiteral("Tandrel CRM"));
    makeFixedWindow(this, QSize(AboutWidth, 400));

    m_reminderTimer->setObjectName(QStringLiteral("reminderTimer"));
    m_reminderTimer->setSingleShot(true);
    m_reminderTimer->setTimerType(Qt::PreciseTimer);
    connect(m_reminderTimer, &QTimer::timeout, this, &Ta_about::tick);
    scheduleNextTick();
    // Once the program is up, the reminder's typefaces are loaded ahead, so
    // that the first reminder shows at once.
    QTimer::singleShot(2000, this, [] { SlideNotification::prepare(SlideNotification::reminderLook()); });
}

void Ta_about::setVisible(bool visible)
{
    // The window's content is made when it is first shown: the object itself
    // lives from start-up on for the reminders.
    if (visible && !layout()) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(aboutContent(*m_forms.settings));
    }
    QDialog::setVisible(visible);
}

void Ta_about::scheduleNextTick()
{
    // Ticks fall just after the start of each minute (at most 60 s apart).
    const QDateTime now = Clock::now();
    const qint64 intoMinute = now.time().second() * 1000 + now.time().msec();
    m_reminderTimer->start(int(60000 - intoMinute + 50));
}

void Ta_about::tick()
{
    // The next tick is set first: the check may hold the reminder window open.
    scheduleNextTick();
    checkReminders();
}

void Ta_about::checkReminders()
{
    const QDateTime minute = minuteOf(Clock::now());
    QList<QDateTime> minutes;
    const qint64 since = m_lastChecked.secsTo(minute) / 60;
    if (since >= 1 && since <= MaxCatchUpMinutes) {
        for (qint64 m = since - 1; m >= 0; --m)
            minutes << minute.addSecs(-60 * m);
    } else if (since != 0) {
        minutes << minute;  // a long sleep or a clock set back
    }
    // A second check within a minute already checked announces nothing again.
    m_lastChecked = minute;
    for (const QDateTime &m : std::as_const(minutes)) {
        if (announce(m.toString(MinuteForm)))
            break;
    }
}

bool Ta_about::announce(const QString &minute)
{
    QSqlQuery query(m_forms.Data_in->Con_data());
    if (!Db::exec(query, QStringLiteral("select e11,e12,e8,e13,e9,e3,e5,e6,e7 from vtv1 where e3=:a"),
                  {{QStringLiteral(":a"), minute}}))
        return false;
    if (!query.next())
        return false;
    Tring *ring = m_forms.ring();
    if (!ring || ring->isVisible())
        return true;  // nothing new while a reminder is open
    const auto v = [&query](const char *column) { return query.value(QString::fromLatin1(column)).toString(); };
    Tring::Activity a{v("e3"), v("e5"), v("e6"), v("e7"), v("e8"), v("e9"), v("e11"), v("e12"), v("e13")};
    query.finish();

    Sound::play(QStringLiteral("ring.wav"));
    SlideNotification::popup(QStringLiteral("销售活动提醒"),
                             QStringLiteral("将在") + a.e3 + QStringLiteral("对") + a.e11 + a.e13
                                 + QStringLiteral("\n进行销售活动。\n\n目标:") + a.e7,
                             SlideNotification::reminderLook());
    ring->setActivity(a);
    ring->exec();
    return true;
}
