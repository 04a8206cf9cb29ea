// The memo dialog, the new-activity dialog and the closing dialog, driven as
// a user drives them.
#include "ActivityData.h"
#include "AppFixture.h"
#include "Buttons.h"
#include "Modal.h"
#include "activities/TFrame_jihua.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "activities/Tover_sell.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "customers/TFrame_lianxiren.h"
#include "lookups/LookupEditor.h"
#include "widgets/DateTimePickers.h"
#include "widgets/RecordGrid.h"
#include "widgets/SlideNotification.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace ActivityData;

namespace {

// The 33 seconds are there on purpose: stored and shown times must stop at the minute, "09:05".
const QDateTime At0905(QDate(2008, 3, 7), QTime(9, 5, 33));

// Finds the button by its caption, the text a user sees. Gives nullptr when no button carries it.
QRadioButton *kindButton(QWidget *dialog, const QString &kind)
{
    for (QRadioButton *b : dialog->findChildren<QRadioButton *>()) {
        if (b->text() == kind)
            return b;
    }
    return nullptr;
}

// The target drop-down of the kind shown now.
QComboBox *shownTarget(QWidget *dialog)
{
    // Each kind has a drop-down of its own, named "target1" and so on, and visibility tells which
    // one is in use. It works only while the dialog is on screen, so call it inside a
    // Modal::next() handler, and call it again after the kind has changed.
    for (QComboBox *c : dialog->findChildren<QComboBox *>()) {
        if (c->objectName().startsWith(QStringLiteral("target")) && c->isVisible())
            return c;
    }
    return nullptr;
}

} // namespace

// Each test builds its own AppFixture and so starts from fresh data. exec() does not return until
// the dialog closes, so what the user does is given to Modal::next() beforehand and runs while the
// dialog is open. Values seen there are kept in local variables and compared after exec(), because
// a failed QVERIFY inside a handler would leave only the handler.
class ActivitiesTest : public QObject {
    Q_OBJECT
private slots:
    // Notifications stay for 50 ms so that they do not hold up the run; cleanup() sets the
    // override back to 0.
    void init() { SlideNotification::setDisplayTimeOverride(50); }
    void cleanup()
    {
        // cleanup() also runs after a failed test, so handlers not yet used and notifications
        // still open do not reach the next one.
        Modal::reset();
        SlideNotification::closeAll();
        SlideNotification::setDisplayTimeOverride(0);
    }

    // ---- memos ----

    void memoStoresItsOwnerAndTheMinuteWritten_data()
    {
        QTest::addColumn<bool>("company");
        QTest::newRow("customer memo") << false;
        QTest::newRow("company memo") << true;
    }
    // One body for both kinds of memo. The same text is stored either way, and only the columns
    // that name the owner differ.
    void memoStoresItsOwnerAndTheMinuteWritten()
    {
        QFETCH(bool, company);
        AppFixture f;
        QVERIFY(f.isValid());
        // Set before the dialog is shown, because both the heading and the stored date and time
        // are compared with this moment.
        Clock::setNow(At0905);
        Tnew_beiwang *memo = f.forms().new_beiwang();
        if (company)
            memo->prepareCompanyMemo("12", "星河公司");
        else
            memo->prepareCustomerMemo("7", "张三");
        QString heading;
        Modal::next([&heading](QWidget *w) {
            heading = w->findChild<QLabel *>("writtenDate")->text() + " " + w->findChild<QLabel *>("writtenTime")->text();
            auto *text = w->findChild<QPlainTextEdit *>("memoText");
            typeText(text, QStringLiteral("下周 一回电 话"));
            Modal::clickButton(w, "确定");
        });
        QCOMPARE(memo->exec(), int(QDialog::Accepted));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(heading, QString("2008-03-07 09:05"));

        // The memo just saved is the newest row, so the highest key finds it.
        const QVariantMap r = row(f.data(), "vtv3", "jid", lastKey(f.data(), "vtv3", "jid"));
        QCOMPARE(r["j2"].toString(), QString("2008-03-07"));
        QCOMPARE(r["j3"].toString(), QString("09:05"));
        QCOMPARE(r["j4"].toString(), QString("下周一回电话"));  // spaces typed are dropped
        QCOMPARE(r["j6"].toString(), QString("备忘"));
        // A memo for customer 7 has j5 "1", j1 "7" and j7 "0"; one for company 12 has j5 "2", j1
        // "0" and j7 "12". The name goes to j8 or j9 to match, and the other one must stay empty.
        QCOMPARE(r["j5"].toString(), QString(company ? "2" : "1"));
        QCOMPARE(r["j1"].toString(), QString(company ? "0" : "7"));
        QCOMPARE(r["j7"].toString(), QString(company ? "12" : "0"));
        QCOMPARE(r[company ? "j9" : "j8"].toString(), QString(company ? "星河公司" : "张三"));
        QCOMPARE(r[company ? "j8" : "j9"].toString(), QString());
    }

    // Three spaces count as no text, since spaces are dropped from a memo.
    void emptyMemoIsRefusedAndKeepsTheDialogOpen()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        f.forms().new_beiwang()->prepareCustomerMemo("7", "张三");
        bool stillOpen = false;
        Modal::next([&stillOpen](QWidget *w) {
            // Announced before the click, because the message opens while clickButton() is still
            // running.
            Modal::expectMessage();
            typeText(w->findChild<QPlainTextEdit *>("memoText"), "   ");
            Modal::clickButton(w, "确定");
            // Read between the refusal and the cancel: this is the moment at which the dialog must
            // still be there.
            stillOpen = w->isVisible();
            Modal::clickButton(w, "取消");
        });
        QCOMPARE(f.forms().new_beiwang()->exec(), int(QDialog::Rejected));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请填写备忘信息"});
        QVERIFY(stillOpen);
        QCOMPARE(count(f.data(), "vtv3"), 0);
    }

    // Saving must refresh the list with the statement it already has. A refresh that went back to
    // all memos would show the other company's row as well.
    void newMemoJoinsTheFilteredMemoList()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *vtv3 = f.data()->vtv3_all;
        // A memo of company 99, which the narrowed list must leave out before and after the
        // saving.
        Db::exec(f.data()->Con_data(), "insert into vtv3 (j1,j4,j5,j7) values ('0','其他公司的','2','99')");
        const QString narrowing = "select * from vtv3 where j5='2' and j7=:a order by jid DESC";
        QVERIFY(vtv3->rerun(narrowing, {{":a", "12"}}));
        // Shows that the filter works before the dialog is used; otherwise the single row at the
        // end would prove little.
        QVERIFY(vtv3->isEmpty());
        f.forms().new_beiwang()->prepareCompanyMemo("12", "星河公司");
        Modal::next([](QWidget *w) {
            typeText(w->findChild<QPlainTextEdit *>("memoText"), "年底续约");
            Modal::clickButton(w, "确定");
        });
        f.forms().new_beiwang()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(vtv3->statement(), narrowing);
        QCOMPARE(columnOf(vtv3, "j4"), QStringList{"年底续约"});
    }

    // The memo is not prepared again between the two showings, so the empty text must come from
    // the dialog itself and not from prepareCustomerMemo().
    void cancelledMemoStoresNothingAndNextShowingIsEmpty()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        f.forms().new_beiwang()->prepareCustomerMemo("7", "张三");
        Modal::next([](QWidget *w) {
            typeText(w->findChild<QPlainTextEdit *>("memoText"), "草稿");
            Modal::clickButton(w, "取消");
        });
        f.forms().new_beiwang()->exec();
        // Starts as "?" so that a second showing that never happened cannot pass for an empty
        // field.
        QString textOnSecondShowing = "?";
        Modal::next([&](QWidget *w) {
            textOnSecondShowing = w->findChild<QPlainTextEdit *>("memoText")->toPlainText();
            w->close();
        });
        f.forms().new_beiwang()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(textOnSecondShowing, QString());
        QCOMPARE(count(f.data(), "vtv3"), 0);
    }

    // ---- new activity ----

    void activityAtTheDefaultsStoresExactForms()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Keeps anything the timer might start away from the count of notifications below.
        quietReminders(f);
        Clock::setNow(At0905);
        // The customer is a real row because the workspace is expected to open on the customer's
        // activities after the saving.
        const qint64 aid = addCustomer(f.data(), "张三", "Zhang San", "先生");
        Tnew_sell *sell = f.forms().new_sell();
        // The English name comes before the form of address here, while the labels are collected
        // below in the order name, address, English name. The two lists therefore differ in order.
        sell->setCustomer(QString::number(aid), "张三", "Zhang San", "先生");
        QStringList shownCustomer;
        Modal::next([&](QWidget *w) {
            shownCustomer << w->findChild<QLabel *>("customerName")->text()
                          << w->findChild<QLabel *>("customerAddress")->text()
                          << w->findChild<QLabel *>("customerEnglish")->text();
            Modal::clickButton(w, "确定");
        });
        QCOMPARE(sell->exec(), int(QDialog::Accepted));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shownCustomer, (QStringList{"张三", "先生", "Zhang San"}));

        const QVariantMap r = row(f.data(), "vtv1", "eid", lastKey(f.data(), "vtv1", "eid"));
        // The full row for a dialog in which nothing was touched. e3 holds date and time, e4 the
        // time alone, and e10 the digit that goes with the kind in e5. e7 is empty because no
        // target was chosen.
        const QVariantMap expected{{"e2", QString::number(aid)}, {"e3", "2008-03-07 09:05"}, {"e4", "09:05"},
                                   {"e5", "沟通"}, {"e6", "中"}, {"e7", ""}, {"e8", "1小时"},
                                   {"e9", "对此销售活动的一些描述......"}, {"e10", "1"}, {"e11", "张三"},
                                   {"e12", "Zhang San"}, {"e13", "先生"}, {"e14", "0"}, {"e15", "正常"}};
        // The column name is added to both sides, so a failed comparison says which column is
        // wrong.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(r[it.key()].toString() + " (" + it.key() + ")", it.value().toString() + " (" + it.key() + ")");
        // No target chosen is stored as empty text, as the other dialogs store
        // an empty field, not as "no value".
        QSqlQuery noTarget(f.data()->Con_data());
        // row() gives "" for null as well, so only a query can show the difference.
        QVERIFY(noTarget.exec("select count(*) from vtv1 where e7 is null") && noTarget.next());
        QCOMPARE(noTarget.value(0).toInt(), 0);

        // The list picked it up, the notification slid in, the workspace shows its activities.
        QCOMPARE(columnOf(f.data()->vtv1_all, "e3"), QStringList{"2008-03-07 09:05"});
        const auto shown = SlideNotification::visibleNotifications();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->title(), QString("新销售活动"));
        QCOMPARE(shown[0]->text(), QString("\n添加了新的沟通活动,努力！\n\n"));
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
        QCOMPARE(f.main()->Frame_lianxiren1()->currentTab(), TFrame_lianxiren::Tab::Activities);
    }

    // Month, day, hour and minute are all below 10, so a form without leading zeros would show up.
    // They also differ from the clock, so the defaults cannot pass for the picked values.
    void pickedDateAndTimeAreStoredInFixedWidth()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Clock::setNow(At0905);
        f.forms().new_sell()->setCustomer("1", "李四", "", "女士");
        Modal::next([](QWidget *w) {
            w->findChild<DatePicker *>("date")->setDate(QDate(2009, 1, 2));
            w->findChild<TimePicker *>("time")->setTime(QTime(7, 3));
            Modal::clickButton(w, "确定");
        });
        f.forms().new_sell()->exec();
        QVERIFY(Modal::allAnswered());
        const QVariantMap r = row(f.data(), "vtv1", "eid", lastKey(f.data(), "vtv1", "eid"));
        QCOMPARE(r["e3"].toString(), QString("2009-01-02 07:03"));
        QCOMPARE(r["e4"].toString(), QString("07:03"));
    }

    // The last column is the number given to vx() for the list behind each kind: 4 for 拜访 and 5
    // for 计划. List 3 belongs to 沟通, the kind every showing starts with.
    void targetFollowsTheKindChosenLast_data()
    {
        QTest::addColumn<QString>("lastKind");
        QTest::addColumn<int>("lastTargetRow");  // -1: no choice for that kind
        QTest::addColumn<QString>("e5");
        QTest::addColumn<QString>("e10");
        QTest::addColumn<int>("list");
        QTest::newRow("visit without a target") << "拜访" << -1 << "拜访" << "2" << 4;
        QTest::newRow("visit with a target") << "拜访" << 1 << "拜访" << "2" << 4;
        QTest::newRow("plan with a target") << "计划" << 0 << "计划" << "3" << 5;
    }
    // Chooses a target for one kind, then changes the kind. The row must hold the second kind's
    // target, or none if none was chosen, and not the one picked first.
    void targetFollowsTheKindChosenLast()
    {
        QFETCH(QString, lastKind);
        QFETCH(int, lastTargetRow);
        QFETCH(QString, e5);
        QFETCH(QString, e10);
        QFETCH(int, list);
        AppFixture f;
        QVERIFY(f.isValid());
        f.forms().new_sell()->setCustomer("1", "李四", "", "女士");
        Modal::next([&](QWidget *w) {
            shownTarget(w)->setCurrentIndex(2);  // a communication target first
            QTest::mouseClick(kindButton(w, lastKind), Qt::LeftButton);
            // With -1 the drop-down of the new kind is left alone, and e7 is then expected to be
            // empty. shownTarget() is called afresh because the click has brought up another
            // drop-down.
            if (lastTargetRow >= 0)
                shownTarget(w)->setCurrentIndex(lastTargetRow);
            Modal::clickButton(w, "确定");
        });
        f.forms().new_sell()->exec();
        QVERIFY(Modal::allAnswered());
        const QVariantMap r = row(f.data(), "vtv1", "eid", lastKey(f.data(), "vtv1", "eid"));
        QCOMPARE(r["e5"].toString(), e5);
        QCOMPARE(r["e10"].toString(), e10);
        // The expected text is read from the lookup list and not written out, so the test holds
        // when the wording of the list changes. It relies on the drop-down showing the rows in the
        // list's order.
        const QString expectedTarget =
            lastTargetRow < 0 ? QString() : f.data()->vx(list)->value(lastTargetRow, "mc1").toString();
        QCOMPARE(r["e7"].toString(), expectedTarget);
        // Guards the test itself: if the lists had the same text at these rows, the comparison
        // above could pass with the wrong target stored.
        QVERIFY(r["e7"].toString() != f.data()->vx(3)->value(2, "mc1").toString());
        QCOMPARE(SlideNotification::visibleNotifications().value(0)->text(),
                 QString("\n添加了新的%1活动,努力！\n\n").arg(e5));
    }

    void typedKeysInPickOnlyDropDownsBeepAndChangeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept");
        QTest::newRow("priority") << "priority" << "中";
        QTest::newRow("duration") << "duration" << "1小时";
    }
    // A letter and a digit each give one beep, Backspace gives none, and the value shown stays as
    // it was.
    void typedKeysInPickOnlyDropDownsBeepAndChangeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, kept);
        AppFixture f;
        QVERIFY(f.isValid());
        f.forms().new_sell()->setCustomer("1", "李四", "", "女士");
        QString afterTyping;
        QStringList soundsAfterBackspace;
        Modal::next([&](QWidget *w) {
            auto *combo = w->findChild<QComboBox *>(field);
            combo->setFocus();
            QTest::keyClicks(combo, "a1");
            afterTyping = combo->currentText();
            // Remembers how many sounds there were, so that mid() returns only those that came
            // after Backspace.
            const int beeps = f.sounds.size();
            QTest::keyClick(combo, Qt::Key_Backspace);
            soundsAfterBackspace = f.sounds.mid(beeps);
            Modal::clickButton(w, "取消");
        });
        f.forms().new_sell()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(afterTyping, kept);
        // Compares the whole list, so a further sound on opening or cancelling would fail as well.
        // There is one entry for "a" and one for "1".
        QCOMPARE(f.sounds, (QStringList{"beep:880:100", "beep:880:100"}));
        QVERIFY(soundsAfterBackspace.isEmpty());
        QCOMPARE(count(f.data(), "vtv1"), 0);  // 取消 stores nothing
    }

    // Changes kind, target, priority and details, cancels, and looks at what the next showing
    // starts with.
    void everyShowingStartsFromTheDefaults()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Clock::setNow(At0905);
        f.forms().new_sell()->setCustomer("1", "李四", "", "女士");
        Modal::next([](QWidget *w) {
            QTest::mouseClick(kindButton(w, "计划"), Qt::LeftButton);
            shownTarget(w)->setCurrentIndex(1);
            w->findChild<QComboBox *>("priority")->setCurrentIndex(0);
            w->findChild<QPlainTextEdit *>("details")->setPlainText("改过的");
            Modal::clickButton(w, "取消");
        });
        f.forms().new_sell()->exec();
        // The clock moves on by a day, so the date must be worked out at each showing: 2008-03-08
        // is expected, not the day of the first one.
        Clock::setNow(At0905.addDays(1));
        QStringList seen;
        Modal::next([&seen](QWidget *w) {
            seen << (kindButton(w, "沟通")->isChecked() ? "沟通" : "other") << shownTarget(w)->objectName()
                 << shownTarget(w)->currentText() << w->findChild<QComboBox *>("priority")->currentText()
                 << w->findChild<QPlainTextEdit *>("details")->toPlainText()
                 << w->findChild<DatePicker *>("date")->storedText();
            // The target chosen earlier belonged to 计划 and is hidden now. Going back to that kind
            // shows whether its drop-down was cleared too; that is the last "" in the expected
            // list.
            QTest::mouseClick(kindButton(w, "计划"), Qt::LeftButton);
            seen << shownTarget(w)->currentText();
            Modal::clickButton(w, "取消");
        });
        f.forms().new_sell()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(seen, (QStringList{"沟通", "target1", "", "中", "对此销售活动的一些描述......", "2008-03-08", ""}));
    }

    void targetListButtonOpensTheChosenKindsEditor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("沟通") << "沟通" << "沟通菜单";
        QTest::newRow("拜访") << "拜访" << "拜访菜单";
        QTest::newRow("计划") << "计划" << "计划菜单";
    }
    // The button "..." must follow the kind chosen at the moment of the click, which the editor's
    // title shows.
    void targetListButtonOpensTheChosenKindsEditor()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        AppFixture f;
        QVERIFY(f.isValid());
        f.forms().new_sell()->setCustomer("1", "李四", "", "女士");
        QString editorTitle;
        Modal::next([&](QWidget *w) {
            // Queued from inside the first handler because the editor opens on top of a dialog
            // that is still running. The click on "..." returns once the editor has closed, and
            // only then is the dialog cancelled.
            Modal::next([&editorTitle](QWidget *editor) {
                editorTitle = editor->windowTitle();
                editor->close();
            });
            QTest::mouseClick(kindButton(w, kind), Qt::LeftButton);
            Modal::clickButton(w, "...");
            Modal::clickButton(w, "取消");
        });
        f.forms().new_sell()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(editorTitle, title);
    }

    // ---- closing ----

    void closingChangesOnlyTheStatus()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const qint64 eid = addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        // A second activity, which must keep its status when the other one is closed.
        addActivity(f.data(), {.e3 = "2008-03-06 10:00"});
        RecordSet *vtv1 = f.data()->vtv1_all;
        vtv1->rerun();
        // The button works on the current row. The activity of 7 March is the first one in the
        // list, as the order expected further down also shows.
        QVERIFY(vtv1->first());
        // The full row is kept so that a change in any other column can be noticed afterwards.
        const QVariantMap before = row(f.data(), "vtv1", "eid", eid);
        showActivityView(f);
        TFrame_jihua *view = f.main()->Frame_jihua1();

        QStringList shown;
        Modal::next([&shown](QWidget *w) {
            shown << w->windowTitle() << w->findChild<QLabel *>("sentence")->text()
                  << w->findChild<QLabel *>("kind")->text() << w->findChild<QLabel *>("target")->text()
                  << w->findChild<QPlainTextEdit *>("details")->toPlainText();
            Modal::clickButton(w, "结束");
        });
        // Queued after the closing dialog's handler, since the message appears once that dialog
        // has been answered.
        Modal::expectMessage();
        QTest::mouseClick(toolButton(view, "结 束"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"成功结束销售活动"});
        // The sentence is put together from e11, e13 and e3: 张三, 先生 and 2008-03-07 09:05. The
        // other values come from addActivity()'s defaults.
        QCOMPARE(shown, (QStringList{"结束销售活动", "与张三先生于2008-03-07 09:05进行的销售活动.", "沟通",
                                     "电话沟通", "带上报价单"}));

        QVariantMap after = row(f.data(), "vtv1", "eid", eid);
        // take() removes the status as it reads it, and it is removed from the expected row too,
        // so what remains must be equal column by column.
        QCOMPARE(after.take("e15").toString(), QString("已结束"));
        QVariantMap expected = before;
        expected.remove("e15");
        QCOMPARE(after, expected);
        // The test does not rerun the list after the closing, so the new status has to arrive
        // there by the program's own doing.
        QCOMPARE(columnOf(vtv1, "e15"), (QStringList{"已结束", "正常"}));

        // A closed activity is not offered again, by button or double click.
        QVERIFY(vtv1->first());
        // No handler is queued for these clicks, because no dialog is meant to open.
        QTest::mouseClick(toolButton(view, "结 束"), Qt::LeftButton);
        // visualRect() gives a place inside the viewport, so the mouse events go to the viewport
        // and not to the grid itself.
        const QRect cell = view->grid()->visualRect(view->grid()->model()->index(0, vtv1->column("e11")));
        QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(Modal::allAnswered());
    }

    // Two activities of different kinds with the list narrowed to 拜访: closing one refreshes the
    // list, and the 沟通 row must not come back with it.
    void doubleClickClosesAndTheFilterStays()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addActivity(f.data(), {.e3 = "2008-03-07 09:05", .e5 = "拜访"});
        addActivity(f.data(), {.e3 = "2008-03-08 09:05", .e5 = "沟通"});
        showActivityView(f);
        TFrame_jihua *view = f.main()->Frame_jihua1();
        view->kindFilter()->setCurrentText("拜访");
        RecordSet *vtv1 = f.data()->vtv1_all;
        // Checks the narrowing before the double click, so the same comparison afterwards shows
        // that it was kept.
        QCOMPARE(columnOf(vtv1, "e5"), QStringList{"拜访"});

        Modal::next([](QWidget *w) { Modal::clickButton(w, "结束"); });
        Modal::expectMessage();
        const QRect cell = view->grid()->visualRect(view->grid()->model()->index(0, vtv1->column("e3")));
        // A plain click comes first, as it does when a user double clicks, and makes the row
        // current.
        QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(Modal::allAnswered());
        QCOMPARE(columnOf(vtv1, "e5"), QStringList{"拜访"});
        // Read through the grid's model, so it is what the user sees that is checked and not only
        // the database.
        QCOMPARE(view->grid()->model()->index(0, vtv1->column("e15")).data().toString(), QString("已结束"));
    }

    // No message is announced here, unlike in the tests that do close an activity: after 取消 none
    // is meant to come.
    void cancelledClosingChangesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const qint64 eid = addActivity(f.data(), {.e3 = "2008-03-07 09:05"});
        f.data()->vtv1_all->rerun();
        f.main()->showView(Ta_main::View::Activity);
        Modal::next([](QWidget *w) { Modal::clickButton(w, "取消"); });
        QTest::mouseClick(toolButton(f.main()->Frame_jihua1(), "结 束"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        // Read from the database and not from the list, which might still show the old status.
        QCOMPARE(row(f.data(), "vtv1", "eid", eid)["e15"].toString(), QString("正常"));
    }
};

QTEST_MAIN(ActivitiesTest)
#include "tst_activities.moc"
