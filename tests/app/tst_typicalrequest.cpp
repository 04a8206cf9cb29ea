// The typical request from start to end, through the real windows: plan a
// visit for a customer, be reminded in its minute, close it after the visit.
#include "AppFixture.h"
#include "Buttons.h"
#include "Modal.h"
#include "activities/TFrame_jihua.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/DateTimePickers.h"
#include "widgets/RecordGrid.h"
#include "widgets/SlideNotification.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The point is in the viewport's coordinates, so clicks have to go to grid->viewport(), not to the
// grid. The column is looked up by field name, and the row must be in view for a click to land on
// it.
QPoint cellCentre(RecordGrid *grid, int row, const QString &column)
{
    RecordSet *records = grid->recordSet();
    return grid->visualRect(grid->model()->index(row, records->column(column))).center();
}

// Reads the first row of vtv1 without an order, so the answer is definite only while there is a
// single activity. The column name is pasted into the SQL. A failed query and an empty result both
// give "<no activity>", which a comparison then shows.
QString activityColumn(TData_in *d, const QString &column)
{
    QSqlQuery q(d->Con_data());
    q.exec(QStringLiteral("select %1 from vtv1").arg(column));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no activity>");
}

QStringList notificationTitles()
{
    QStringList titles;
    for (SlideNotification *n : SlideNotification::visibleNotifications())
        titles << n->title();
    return titles;
}

} // namespace

class TypicalRequestTest : public QObject {
    Q_OBJECT
private slots:
    // The long display time keeps a notification from closing by itself before the test has read
    // its title.
    void init() { SlideNotification::setDisplayTimeOverride(60000); }
    void cleanup()
    {
        Modal::reset();
        SlideNotification::closeAll();
        SlideNotification::setDisplayTimeOverride(0);
    }

    // One continuous story: each numbered step works on the current record, the view and the
    // activity the step before it left, so the steps cannot be reordered.
    void planAVisitBeRemindedAndCloseIt()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        f.forms().a_about->reminderTimer()->stop();  // the test says when the minute comes
        // With watts at 1 this is not the first start, so no guide comes between the test and the
        // windows. The update goes past the record set, hence the reopen() below.
        QVERIFY(Db::exec(d->Con_data(), "update ptp1 set watts=:a", {{":a", "1"}}));
        // 张三 goes in first, so in the newest-first list he is row 1, below 李四. His a1 and a12
        // later join to "张三先生" in the reminder.
        QVERIFY(Db::exec(d->Con_data(), "insert into atc1 (a1,a2,a12,a14) values ('张三','Zhang San','先生','0')"));
        QVERIFY(Db::exec(d->Con_data(), "insert into atc1 (a1,a2,a12,a14) values ('李四','Li Si','女士','0')"));
        d->ptp1_all->reopen();
        // The clock stands at 08:40, 25 minutes before the visit planned below.
        Clock::setNow(QDateTime(QDate(2008, 3, 7), QTime(8, 40)));
        f.main()->resize(1100, 760);
        f.main()->show();
        // The clicks below are aimed at cell positions, which need a window that is laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));

        // 1. 客 户: the full customer list, newest first.
        QTest::mouseClick(f.main()->BitBtn1, Qt::LeftButton);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        RecordGrid *customers = f.main()->Frame_liebiao1()->grid();
        QCOMPARE(d->atc1_all->text("a1"), QString("李四"));

        // 2. Select 张三 and press 新活动.
        QTest::mouseClick(customers->viewport(), Qt::LeftButton, {}, cellCentre(customers, 1, "a1"));
        QCOMPARE(d->atc1_all->text("a1"), QString("张三"));
        // The customer's key, kept to check that the activity is stored for the customer clicked
        // and not for the newest one.
        const QString aid = d->atc1_all->text("aid");

        // 3. 拜访, a target of list vx4, a date and a time, 确定.
        QString target, shownCustomer;
        // Queued before the click that opens the dialog; the lambda fills the captured strings
        // while that click is handled. A failing QCOMPARE in here records the failure but leaves
        // only the lambda.
        Modal::next([&](QWidget *dlg) {
            QCOMPARE(dlg->objectName(), QString("new_sell"));
            shownCustomer = dlg->findChild<QLabel *>("customerName")->text();
            for (QRadioButton *b : dlg->findChildren<QRadioButton *>()) {
                if (b->text() == QStringLiteral("拜访"))
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            auto *targets = dlg->findChild<QComboBox *>("target2");
            // setCurrentIndex() would work on a hidden box too, so this check is what shows that
            // choosing 拜访 offers the targets.
            QVERIFY(targets->isVisible());
            targets->setCurrentIndex(1);
            // Read back from the box, so the test does not depend on what the list holds.
            target = targets->currentText();
            dlg->findChild<DatePicker *>("date")->setDate(QDate(2008, 3, 7));
            dlg->findChild<TimePicker *>("time")->setTime(QTime(9, 5));
            Modal::clickButton(dlg, "确定");
        });
        QTest::mouseClick(toolButton(f.main()->Frame_liebiao1(), "新活动"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shownCustomer, QString("张三"));
        QVERIFY(!target.isEmpty());
        QCOMPARE(activityColumn(d, "e2"), aid);
        QCOMPARE(activityColumn(d, "e5"), QString("拜访"));
        QCOMPARE(activityColumn(d, "e7"), target);
        QCOMPARE(activityColumn(d, "e3"), QString("2008-03-07 09:05"));
        QCOMPARE(activityColumn(d, "e15"), QString("正常"));
        QCOMPARE(notificationTitles(), QStringList{"新销售活动"});
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
        QCOMPARE(f.main()->Frame_lianxiren1()->currentTab(), TFrame_lianxiren::Tab::Activities);
        // Clears the first notification, so that the list compared in step 4 can hold the
        // reminder's alone.
        SlideNotification::closeAll();

        // A minute early nothing happens.
        Clock::setNow(QDateTime(QDate(2008, 3, 7), QTime(9, 4, 30)));
        // At 09:04:30 the visit is 30 seconds off. No dialog is queued, so a reminder window would
        // be unexpected here.
        f.forms().a_about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!f.sounds.contains("play:ring.wav"));

        // 4. The minute comes: ring, "销售活动提醒", the reminder window; 确定 shows the activity view.
        Clock::setNow(QDateTime(QDate(2008, 3, 7), QTime(9, 5, 12)));
        // Twelve seconds into the minute: the reminder has to match 09:05 by the minute, not by
        // the exact second.
        QString reminder;
        Modal::next([&](QWidget *dlg) {
            QCOMPARE(dlg->objectName(), QString("ring"));
            reminder = dlg->findChild<QLabel *>("sentence")->text();
            Modal::clickButton(dlg, "确定");
        });
        f.forms().a_about->checkReminders();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(f.sounds.count("play:ring.wav"), 1);
        QCOMPARE(notificationTitles(), QStringList{"销售活动提醒"});
        QCOMPARE(reminder, QString("将在2008-03-07 09:05对张三先生进行销售活动。"));
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Activity);

        // 5. After the visit: double-click the activity and close it.
        RecordGrid *activities = f.main()->Frame_jihua1()->grid();
        int row = -1;
        // loadedRows() counts just the rows fetched so far, so all are loaded before the search.
        // The row is found by its time, which leaves the view's sort order open.
        d->vtv1_all->loadAll();
        for (int r = 0; r < d->vtv1_all->loadedRows(); ++r) {
            if (d->vtv1_all->value(r, "e3").toString() == QStringLiteral("2008-03-07 09:05"))
                row = r;
        }
        QVERIFY(row >= 0);
        Modal::next([](QWidget *dlg) {
            QCOMPARE(dlg->objectName(), QString("over_sell"));
            Modal::clickButton(dlg, "结束");
        });
        // Queued second because the success message comes after the over_sell dialog has been
        // answered.
        Modal::expectMessage();
        const QPoint at = cellCentre(activities, row, "e3");
        QTest::mouseClick(activities->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(activities->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"成功结束销售活动"});
        QCOMPARE(activityColumn(d, "e15"), QString("已结束"));
    }
};

QTEST_MAIN(TypicalRequestTest)
#include "tst_typicalrequest.moc"
