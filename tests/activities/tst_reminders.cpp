// The minute reminder and the slide-in notification.
#include "ActivityData.h"
#include "AppFixture.h"
#include "Modal.h"
#include "TestServer.h"
#include "activities/Tring.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "core/Sound.h"
#include "widgets/SlideNotification.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTimer>
#include <QtTest>

using namespace ActivityData;

namespace {

// Times on the fixed day 2008-03-07, which the activities in these tests use too: at(9, 5, 42) is
// 09:05:42.
QDateTime at(int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2008, 3, 7), QTime(hour, minute, second, ms));
}

// What the answered windows showed. The texts stay empty unless the window was the reminder
// itself, so a wrong window is counted but fails the text checks.
struct Seen {
    int windows = 0;
    QString sentence;
    QString target;
    QString details;
};

// Answers the next reminder window with "确定", noting what it showed.
void acknowledgeNextReminder(Seen &seen, const std::function<void()> &whileOpen = {})
{
    // seen is held by reference and must outlive the answer, so tests declare it before the check
    // that opens the window. whileOpen is copied, because its default argument is a temporary that
    // is gone once this function returns.
    Modal::next([&seen, whileOpen](QWidget *w) {
        ++seen.windows;
        if (w->objectName() == QLatin1String("ring")) {
            seen.sentence = w->findChild<QLabel *>("sentence")->text();
            seen.target = w->findChild<QLabel *>("target")->text();
            seen.details = w->findChild<QPlainTextEdit *>("details")->toPlainText();
        }
        // Runs before the button is clicked, so the callback sees the window still open. An empty
        // function is skipped.
        if (whileOpen)
            whileOpen();
        Modal::clickButton(w, "确定");
    });
}

// A valid sound file: 50 ms of silence, 16-bit mono at 22050 Hz.
QByteArray silentWav()
{
    // Integer division first: 22050 / 20 = 1102 samples, times 2 bytes = 2204. Multiplying last
    // keeps the size a whole number of 16-bit samples.
    const quint32 rate = 22050, dataBytes = rate / 20 * 2;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData puts out the bare bytes. Streaming a string with << would put a length in front
    // and break the header.
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk header make 36, so 2240 here.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk size, PCM, one channel, sample rate, bytes per second (44100), bytes per
    // sample frame, bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // Appended to the array directly, since the stream would write a QByteArray with its length in
    // front. The stream is not used after this.
    wav.append(QByteArray(int(dataBytes), '\0'));
    return wav;
}

int rings(const QStringList &sounds)
{
    // Counts exact entries only, so other recorded sounds do not matter.
    return int(sounds.count("play:ring.wav"));
}

} // namespace

// Most tests set the clock, queue an answer for the reminder window and call checkReminders()
// directly instead of waiting for the timer. They then compare three traces of one reminder: the
// window, the recorded sound and the notification. The last tests drive SlideNotification on its
// own. Clock, Modal and the notifications are reached through static calls, so state there can
// outlast a single test.
class RemindersTest : public QObject {
    Q_OBJECT
private slots:
    // Gives both looks the same display time. Tests that depend on the time set their own value
    // after this.
    void init() { SlideNotification::setDisplayTimeOverride(5000); }
    void cleanup()
    {
        Modal::reset();
        // The notifications are counted through a static list, so one left open would spoil the
        // count in the next test.
        SlideNotification::closeAll();
        // Zero turns the override off and brings back each look's own time.
        SlideNotification::setDisplayTimeOverride(0);
    }

    void dueActivityIsAnnouncedInItsMinute_data()
    {
        QTest::addColumn<QString>("e3");
        QTest::addColumn<QString>("e15");
        QTest::addColumn<bool>("rings");
        QTest::newRow("exact minute") << "2008-03-07 09:05" << "正常" << true;
        // The state in e15 plays no part in whether an activity is due.
        QTest::newRow("closed activity rings too") << "2008-03-07 09:05" << "已结束" << true;
        // The same moment as 09:05, yet not announced: the hour has to be written with two digits
        // to match.
        QTest::newRow("single-digit hour") << "2008-03-07 9:05" << "正常" << false;
        QTest::newRow("next minute") << "2008-03-07 09:06" << "正常" << false;
        QTest::newRow("another day") << "2008-03-08 09:05" << "正常" << false;
    }
    void dueActivityIsAnnouncedInItsMinute()
    {
        QFETCH(QString, e3);
        QFETCH(QString, e15);
        QFETCH(bool, rings);
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = e3, .e15 = e15});
        // Starts away from the activity view, so that the switch after acknowledging can be seen,
        // and so can its absence when nothing is due.
        f.main()->showView(Ta_main::View::CustomerList);
        // 42 seconds into the minute still counts as 09:05.
        Clock::setNow(at(9, 5, 42));
        Seen seen;
        if (rings)
            acknowledgeNextReminder(seen);
        f.forms().a_about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen.windows, rings ? 1 : 0);
        // The leading :: is needed because the fetched bool hides the function of the same name.
        QCOMPARE(::rings(f.sounds), rings ? 1 : 0);
        const auto shown = SlideNotification::visibleNotifications();
        QCOMPARE(shown.size(), rings ? 1 : 0);
        if (!rings) {
            QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
            return;
        }
        QCOMPARE(seen.sentence, QString("将在2008-03-07 09:05对张三先生进行销售活动。"));
        QCOMPARE(seen.target, QString("电话沟通"));
        QCOMPARE(seen.details, QString("带上报价单"));
        QCOMPARE(shown[0]->title(), QString("销售活动提醒"));
        // The same sentence as in the window, but broken after the name and followed by the
        // target.
        QCOMPARE(shown[0]->text(), QString("将在2008-03-07 09:05对张三先生\n进行销售活动。\n\n目标:电话沟通"));
        QCOMPARE(shown[0]->size(), QSize(260, 170));
        // Acknowledging shows the activity view.
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Activity);
    }

    void twoAtTheSameMinuteGiveOneReminder()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05", .e11 = "张三"});
        addActivity(f.data(), {.e3 = "2008-03-07 09:05", .e11 = "李四"});
        Clock::setNow(at(9, 5));
        Seen seen;
        // Only one answer is queued for two due activities.
        acknowledgeNextReminder(seen);
        f.forms().a_about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen.windows, 1);
        QCOMPARE(rings(f.sounds), 1);
        QCOMPARE(SlideNotification::visibleNotifications().size(), 1);
        // A second check within the same minute announces nothing again.
        f.forms().a_about->checkReminders();
        // The clock has not moved, so the minute already checked must not be announced again,
        // although both activities still match it.
        QVERIFY(Modal::allAnswered());
        QCOMPARE(rings(f.sounds), 1);
    }

    void nothingNewWhileTheReminderIsOpen()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        addActivity(f.data(), {.e3 = "2008-03-07 09:06", .e11 = "李四"});
        Clock::setNow(at(9, 5, 1));
        Seen seen;
        Ta_about *about = f.forms().a_about;
        // The callback calls checkReminders() from inside the modal loop of the outer call, as a
        // timer tick would. The 09:06 activity is due at that point, but no second window, sound
        // or notification may appear.
        acknowledgeNextReminder(seen, [about] {
            // The next minute's tick comes while the window is still open.
            Clock::setNow(at(9, 6, 1));
            about->checkReminders();
        });
        about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen.windows, 1);
        QCOMPARE(rings(f.sounds), 1);
        QCOMPARE(SlideNotification::visibleNotifications().size(), 1);
        // Nor after the window is closed.
        Clock::setNow(at(9, 7, 1));
        // The 09:06 activity is dropped, not put off: its minute passed while the window was open
        // and is not caught up later.
        about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(rings(f.sounds), 1);
    }

    void lateTickDoesNotSkipAMinute()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        Ta_about *about = f.forms().a_about;
        // This first check sets the starting point. The next one has to cover every minute since
        // then, so at 09:06 it must still find the 09:05 activity.
        Clock::setNow(at(9, 4, 0, 40));
        about->checkReminders();
        QCOMPARE(rings(f.sounds), 0);
        // The tick meant for 09:05 arrives only in the next minute.
        Clock::setNow(at(9, 6, 0, 300));
        Seen seen;
        acknowledgeNextReminder(seen);
        about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen.windows, 1);
        // The sentence names the activity's own time, not the late time of the tick.
        QCOMPARE(seen.sentence, QString("将在2008-03-07 09:05对张三先生进行销售活动。"));
    }

    void timerTicksAtTheStartOfEachMinute()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QTimer *timer = f.forms().a_about->reminderTimer();
        QVERIFY(timer->isActive());
        // At most one full minute plus the 50 ms by which a tick trails the minute.
        QVERIFY(timer->remainingTime() <= 60050);
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        Clock::setNow(at(9, 5, 40));
        Seen seen;
        acknowledgeNextReminder(seen);
        // Also sets the interval to 0, so the value checked at the end can only come from the tick
        // setting the timer again.
        timer->start(0);  // the tick falls now
        QTRY_COMPARE(seen.windows, 1);
        QVERIFY(Modal::allAnswered());
        // The next tick is set for just after 09:06:00.
        QVERIFY(timer->isActive());
        // From 09:05:40 to 09:06:00 are 20000 ms, plus the 50 ms margin.
        QCOMPARE(timer->interval(), 20050);
    }

    void missingSoundFileDoesNotStopTheReminder_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("ring.wav missing") << false;
        QTest::newRow("ring.wav present") << true;
    }
    void missingSoundFileDoesNotStopTheReminder()
    {
        QFETCH(bool, withFile);
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        const QString previous = QDir::currentPath();
        // The sound file is looked up in the current folder, so the test moves to the fixture's
        // folder, where it decides whether ring.wav exists.
        QDir::setCurrent(f.folder().path());
        if (withFile) {
            // The file object ends with this block, which closes and flushes the file before the
            // reminder plays it.
            QFile wav(f.folder().file("ring.wav"));
            QVERIFY(wav.open(QIODevice::WriteOnly));
            wav.write(silentWav());
        }
        Sound::setRecorder({});  // the real sound path
        Clock::setNow(at(9, 5));
        Seen seen;
        acknowledgeNextReminder(seen);
        f.forms().a_about->checkReminders();
        // Put back before the checks, because a failing check leaves the function at once and
        // later tests would run in the wrong folder.
        QDir::setCurrent(previous);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen.windows, 1);
        QCOMPARE(SlideNotification::visibleNotifications().size(), 1);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Activity);
    }

    void cornerPictureAcknowledgesToo()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        quietReminders(f);
        addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        Clock::setNow(at(9, 5));
        Modal::next([](QWidget *w) {
            QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(w->size(), QSize(600, 401));
            // "关闭" has to end the reminder just as "确定" does: the window is hidden and the
            // activity view comes up.
            Modal::clickButton(w, "关闭");
        });
        f.forms().a_about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!f.forms().ring()->isVisible());
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Activity);
    }

    // ---- the notification itself ----

    void notificationLooks_data()
    {
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("displayMs");
        QTest::newRow("new activity") << false << QSize(220, 100) << 4000;
        QTest::newRow("reminder") << true << QSize(260, 170) << 25000;
    }
    void notificationLooks()
    {
        SKIP_IN_SERVER_RUN();
        QFETCH(bool, reminder);
        QFETCH(QSize, size);
        QFETCH(int, displayMs);
        // Undoes the value set in init(), so that displayMs() gives the time belonging to the
        // look.
        SlideNotification::setDisplayTimeOverride(0);
        auto *n = SlideNotification::popup("标题", "正文",
                                           reminder ? SlideNotification::reminderLook()
                                                    : SlideNotification::newActivityLook());
        QCOMPARE(n->size(), size);
        QCOMPARE(n->displayMs(), displayMs);
        // This flag and the attribute below work together: the window takes no focus later on, and
        // showing it does not activate it.
        QVERIFY(n->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(n->testAttribute(Qt::WA_ShowWithoutActivating));
        // Relies on the title being the first label among the children.
        const auto *title = n->findChildren<QLabel *>().value(0);
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 12);
        QCOMPARE(title->font().family(), QString("Noto Serif CJK SC"));
    }

    void notificationsCascadeAndKeepTheFocus()
    {
        SKIP_IN_SERVER_RUN();
        QWidget work;
        auto *field = new QLineEdit(&work);
        work.show();
        // A focus widget exists only in an active window, so the test must wait before it sets and
        // compares the focus.
        QVERIFY(QTest::qWaitForWindowActive(&work));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);

        auto *first = SlideNotification::popup("一", "甲", SlideNotification::newActivityLook());
        // The two looks differ in height (100 and 170), so the stacking cannot rest on equal
        // sizes.
        auto *second = SlideNotification::popup("二", "乙", SlideNotification::reminderLook());
        // Both have slid in when their slides have ended.
        const auto slidIn = [](SlideNotification *n) {
            // The animation has to remain a child after it ends. If it were deleted on stopping,
            // this would stay false and the wait would time out.
            const auto *slide = n->findChild<QPropertyAnimation *>();
            return slide && slide->state() == QAbstractAnimation::Stopped;
        };
        QTRY_VERIFY(slidIn(first) && slidIn(second));
        QVERIFY(!first->geometry().intersects(second->geometry()));
        // Screen coordinates grow downwards, so the second notification stands above the first.
        QVERIFY(second->geometry().bottom() < first->geometry().top());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(QApplication::activeWindow(), &work);
    }

    void notificationGoesAwayAfterItsDisplayTime()
    {
        SKIP_IN_SERVER_RUN();
        SlideNotification::setDisplayTimeOverride(50);
        SlideNotification::popup("标题", "正文", SlideNotification::newActivityLook());
        // Checked before the event loop runs again, so the 50 ms cannot have ended the
        // notification yet.
        QCOMPARE(SlideNotification::visibleNotifications().size(), 1);
        // Keeps the event loop running while it polls, which the timers and slides need. The 3000
        // ms leave room for the slides on top of the display time.
        QTRY_VERIFY_WITH_TIMEOUT(SlideNotification::visibleNotifications().isEmpty(), 3000);
    }
};

QTEST_MAIN(RemindersTest)
#include "tst_reminders.moc"
