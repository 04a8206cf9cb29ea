/*
 * Tests the form that changes an existing customer, opened by the 修 改 action of the workspace
 * toolbar. A test builds its own AppFixture, adds a company with three customers through addThree,
 * hands Modal::next a callback and then triggers the action, because the callback must be waiting
 * when the form appears. Inside the callback the test types, reads and presses buttons, and copies
 * what it sees into local variables. The comparisons with those locals and with the atc1 rows
 * follow once the form has closed.
 */
#include "AppFixture.h"
#include "CustomerTestData.h"
#include "Modal.h"
#include "TypeText.h"
#include "app/Ta_main.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/Tedit_lianxiren.h"
#include "widgets/RecordNavigator.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

using namespace CustomerTestData;

namespace {

// 修 改 in the customer workspace's toolbar.
void pressEdit(AppFixture &f)
{
    auto *bar = f.main()->Frame_lianxiren1()->findChild<QToolBar *>("toolBar");
    for (QAction *a : bar->actions()) {
        // The comparison is exact, so the blank between the two characters of the caption matters.
        if (a->text() == QStringLiteral("修 改")) {
            a->trigger();
            return;
        }
    }
    // QFAIL leaves this helper but not the calling test, which records the failure and runs on to
    // its own checks.
    QFAIL("no 修 改");
}

// The cast is unchecked: `dlg` must be the Tedit_lianxiren form.
QToolButton *saveButton(QWidget *dlg)
{
    return static_cast<Tedit_lianxiren *>(dlg)->saveNavigator()->button(RecordNavigator::Post);
}

// Appends `keys` to what the named field already holds: the caret is moved to the end first, so "
// Jr" typed into a2 with "Eng" gives "EngJr". A drop-down is typed into through its line edit.
void typeInto(QWidget *dlg, const QString &name, const QString &keys)
{
    QWidget *field = dlg->findChild<QLineEdit *>(name);
    if (auto *plain = dlg->findChild<QPlainTextEdit *>(name)) {
        plain->moveCursor(QTextCursor::End);
        field = plain;
    }
    if (auto *box = dlg->findChild<QComboBox *>(name))
        field = box->lineEdit();
    // Null when no field has that name, and also for a pick-only drop-down, whose lineEdit() is
    // null.
    QVERIFY2(field, qPrintable(name));
    // Passing false moves the caret without marking text; marked text would be replaced by the
    // first key.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->end(false);
    typeText(field, keys);
}

// Keys of the inserted records as text: `cid` is the company's, the other three are the aid values
// of the customers.
struct Three {
    QString cid, oldest, middle, newest;
};

// The order of insertion matters: the customer list is sorted by aid descending, so 丙 stands first
// and is the record the form opens on unless a test moves or searches.
Three addThree(TData_in *d)
{
    Three t;
    t.cid = insertCompany(d, "天和");
    t.oldest = insertCustomer(d, "甲", t.cid);
    t.middle = insertCustomer(d, "乙", t.cid);
    t.newest = insertCustomer(d, "丙", t.cid);
    return t;
}

} // namespace

class EditCustomerTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row, so callbacks left over from a
    // failed run do not meet the next one.
    void cleanup() { Modal::reset(); }

    void savesAfterAChangeAndListsEveryCustomer()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Three t = addThree(d);
        // A search left only the oldest customer in the list.
        d->atc1_all->rerun("select * from atc1 where a1=:a order by aid DESC", {{":a", "甲"}});
        // Starts in the workspace, so that finding the customer list in front at the end proves
        // that saving switched the view.
        f.main()->showView(Ta_main::View::CustomerWorkspace);
        // Both flags start with the value that fails, so a callback that never ran cannot pass.
        bool enabledAtOpen = true, enabledAfter = false;
        QString company, name;
        Modal::next([&](QWidget *dlg) {
            enabledAtOpen = saveButton(dlg)->isEnabled();
            company = dlg->findChild<QLabel *>("a18")->text();
            name = fieldText(dlg, "a1");
            typeInto(dlg, "a2", " Jr");
            enabledAfter = saveButton(dlg)->isEnabled();
            saveButton(dlg)->click();
            // A refused save leaves the form open, and the test would hang in it; cancelling lets
            // the checks below report the failure.
            if (dlg->isVisible())
                Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        QVERIFY(Modal::allAnswered());
        QVERIFY(!enabledAtOpen);
        QVERIFY(enabledAfter);
        // The company was inserted as 天和, so this label does not show the linked company's own
        // name.
        QCOMPARE(company, QString("公司名"));
        QCOMPARE(name, QString("甲"));
        QCOMPARE(row(d, "atc1", "aid=:a", {{":a", t.oldest}}).value("a2"), QString("EngJr"));
        QCOMPARE(row(d, "atc1", "aid=:a", {{":a", t.middle}}).value("a2"), QString("Eng"));
        QCOMPARE(d->atc1_all->statement(), d->atc1_all->standardStatement());
        QCOMPARE(d->atc1_all->loadedRows(), 3);
        QCOMPARE(d->atc1_all->text("aid"), t.newest);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        QVERIFY(!f.forms().edit_lianxiren()->isVisible());
    }

    void leavingWithoutSavingDiscards_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    // Checks the discarded text in three places: the record set has stopped editing, its current
    // row holds the old values, and the database row is still unchanged after a move to another
    // customer.
    void leavingWithoutSavingDiscards()
    {
        QFETCH(bool, closeBox);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Three t = addThree(d);
        Modal::next([&](QWidget *dlg) {
            typeInto(dlg, "a1", "改");
            typeInto(dlg, "a17", "新");
            if (closeBox)
                dlg->close();
            else
                Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        QVERIFY(Modal::allAnswered());
        QVERIFY(!d->atc1_all->isEditing());
        QCOMPARE(d->atc1_all->text("a1"), QString("丙"));
        QCOMPARE(d->atc1_all->text("a17"), QString("描述"));
        // Selecting another customer writes nothing.
        QVERIFY(d->atc1_all->next());
        // Looked up by key, since next() has moved the current row from 丙 to 乙.
        QCOMPARE(row(d, "atc1", "aid=:a", {{":a", t.newest}}).value("a1"), QString("丙"));
        QCOMPARE(row(d, "atc1", "aid=:a", {{":a", t.newest}}).value("a17"), QString("描述"));
        // The next showing shows the stored values; saving stays impossible without a change.
        QVERIFY(d->atc1_all->first());
        QString shown;
        bool enabled = true;
        Modal::next([&](QWidget *dlg) {
            shown = fieldText(dlg, "a1");
            enabled = saveButton(dlg)->isEnabled();
            Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        QCOMPARE(shown, QString("丙"));
        QVERIFY(!enabled);
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        // Stored values: a1 "丙", a2 "Eng", a3 "5551000", a10 "12345", a9 "msn1", a11 "3".
        QTest::newRow("中文名: no space, no digits") << "a1" << " 2丁" << "丙丁";
        QTest::newRow("英文名: no space") << "a2" << " X" << "EngX";
        QTest::newRow("电话 digits") << "a3" << "a1 " << "55510001";
        // The stored "12345" counts towards the limit: 5 + 40 = 45, so five of the 45 typed digits
        // are refused.
        QTest::newRow("Q Q limit 45") << "a10" << QString(45, '1') << "12345" + QString(40, '1');
        // The leading blank is dropped and uses no room: 4 stored characters + 31 = 35.
        QTest::newRow("MSN limit 35") << "a9" << " " + QString(40, 'm') << "msn1" + QString(31, 'm');
        QTest::newRow("grade: free text") << "a11" << " x" << "3 x";
        QTest::newRow("描述: no space") << "a17" << " 很好" << "描述很好";
    }
    void typingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        AppFixture f;
        QVERIFY(f.isValid());
        addThree(f.data());
        QString shown;
        Modal::next([&](QWidget *dlg) {
            // The supplementary group starts disabled, and fields in a disabled group take no
            // keys.
            Modal::clickButton(dlg, "补充信息...");
            typeInto(dlg, field, keys);
            shown = fieldText(dlg, field);
            Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, result);
    }

    void gradeFreeTextAndListChoicesAreSaved()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Three t = addThree(d);
        QString departmentShown, chosen;
        QList<int> heights;
        QList<bool> supplement;
        Modal::next([&](QWidget *dlg) {
            heights << dlg->height();
            supplement << dlg->findChild<QGroupBox *>("supplement")->isEnabled();
            Modal::clickButton(dlg, "补充信息...");
            heights << dlg->height();
            supplement << dlg->findChild<QGroupBox *>("supplement")->isEnabled();
            departmentShown = fieldText(dlg, "a13");
            auto *grade = dlg->findChild<QComboBox *>("a11");
            // Empties the stored "3" first; the typed 9 would otherwise be added to it.
            grade->lineEdit()->clear();
            typeText(grade->lineEdit(), "9");
            auto *position = dlg->findChild<QComboBox *>("a26");
            position->setCurrentIndex(0);
            // Read from the list itself, so the test does not depend on which positions the
            // database offers.
            chosen = position->currentText();
            saveButton(dlg)->click();
            if (dlg->isVisible())
                Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(heights, (QList<int>{336, 523}));
        QCOMPARE(supplement, (QList<bool>{false, true}));
        QCOMPARE(departmentShown, QString("销售部"));
        const auto r = row(d, "atc1", "aid=:a", {{":a", t.newest}});
        QCOMPARE(r.value("a11"), QString("9"));
        QCOMPARE(r.value("a26"), chosen);
        QCOMPARE(r.value("a14"), t.cid);  // the company is not touched
        // Shown again: compact.
        Modal::next([&](QWidget *dlg) {
            heights << dlg->height();
            Modal::clickButton(dlg, "取消");
        });
        pressEdit(f);
        // If the second callback had not run, the last entry would still be 523 from the expanded
        // form.
        QCOMPARE(heights.last(), 336);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EditCustomerTest)
#include "tst_editcustomer.moc"
