#include "app/Ta_about.h"

#include "activities/Tring.h"
#include "app/Clock.h"
#include "app/Forms.h"
#include "app/Sound.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/SlideNotification.h"

#include <QSqlQuery>
#include <QTimer>

namespace {

const QString MinuteForm = QStringLiteral("yyyy-MM-dd HH:mm");
// A late tick catches up on the minutes it skipped, but not on hours of a
// sleeping computer.
const int MaxCatchUpMinutes = 60;

QDateTime minuteOf(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), t.timeSpec());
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

    m_reminderTimer->setObjectName(QStringLiteral("reminderTimer"));
    m_reminderTimer->setSingleShot(true);
    m_reminderTimer->setTimerType(Qt::PreciseTimer);
    connect(m_reminderTimer, &QTimer::timeout, this, &Ta_about::tick);
    scheduleNextTick();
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
    Tring *ring = m_forms.ring;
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
