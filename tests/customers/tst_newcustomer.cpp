/*
 * Tests the form that enters a new customer: what its fields accept, which ones are required, what
 * a save stores, and how a save copes with a busy database file or a lost server connection. A
 * test gives Modal::next a callback and then calls exec() on the form, which blocks until the
 * callback has closed it; dialogs opened from the form get a nested callback of their own. The
 * callback copies what it sees into locals, and the checks after exec() compare these with the
 * stored atc1 row and with the record sets atc1_all and atc2_all that the forms share. The last
 * two tests exclude each other: one runs on database files, the other on a server.
 */
#include "AppFixture.h"
#include "CustomerTestData.h"
#include "Modal.h"
#include "TestDb.h"
#include "TestServer.h"
#include "TypeText.h"
#include "companies/Tnew_gongsi.h"
#include "customers/Tedit_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "lookups/LookupEditor.h"
#include "lookups/LookupPage.h"
#include "widgets/RatingButtons.h"
#include "widgets/RecordNavigator.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace CustomerTestData;

namespace {

// Types into the named field at its caret. The caret is moved to the end for a multi-line field
// only, so in a12 the keys follow the default 先生 because the caret already stands behind it.
// Pick-only drop-downs have no line edit and fail the check below; they are set with choose.
void typeInto(QWidget *dlg, const QString &name, const QString &keys)
{
    QWidget *field = dlg->findChild<QLineEdit *>(name);
    if (auto *plain = dlg->findChild<QPlainTextEdit *>(name)) {
        plain->moveCursor(QTextCursor::End);
        field = plain;
    }
    if (auto *box = dlg->findChild<QComboBox *>(name))
        field = box->lineEdit();
    QVERIFY2(field, qPrintable(name));
    typeText(field, keys);
}

// Chooses entry `row` of a pick-only drop-down with the keyboard.
void choose(QComboBox *box, int row)
{
    box->setFocus();
    // Home selects the first entry whatever was chosen before, so the steps count from 0: row 2 is
    // Home, Down, Down.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Fills the three fields without which the form refuses to save. At least companyRow + 1 companies
// must exist before the form opens, and they are listed newest first, so 0 is the one added last.
void fillRequired(QWidget *dlg, int companyRow = 0)
{
    typeInto(dlg, "a1", "张三");
    typeInto(dlg, "a3", "5551234");
    choose(dlg->findChild<QComboBox *>("a18"), companyRow);
}

} // namespace

class NewCustomerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    // The expected text includes whatever the blank form already holds in the field, such as 先生 in
    // a12 or 0 in the area codes. Inputs for a limit are longer than the limit, so the surplus has
    // to be cut.
    void typingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("中文名: no space, no digits") << "a1" << "张 三3丰" << "张三丰";
        QTest::newRow("中文名 limit 10") << "a1" << QString(12, QChar(u'名')) << QString(10, QChar(u'名'));
        QTest::newRow("英文名: no space") << "a2" << "Tom Lee 2" << "TomLee2";
        QTest::newRow("英文名 limit 25") << "a2" << QString(30, 'a') << QString(25, 'a');
        QTest::newRow("电话 digits") << "a3" << "55a5 1-2" << "55512";
        QTest::newRow("电话 limit 15") << "a3" << QString(18, '1') << QString(15, '1');
        // The field starts with 0; 1 is accepted, x is dropped and 0 is accepted, which gives 010.
        QTest::newRow("电话 area code after its 0") << "a19" << "1x0" << "010";
        // The 0 already there counts towards the five characters, which leaves room for 1234.
        QTest::newRow("电话 area code limit 5") << "a19" << "123456" << "01234";
        QTest::newRow("电话 extension digits") << "a22" << "8 8#" << "88";
        QTest::newRow("传真 digits") << "a7" << "5b5" << "55";
        QTest::newRow("传真 area code") << "a21" << "2 1" << "021";
        QTest::newRow("传真 extension limit 8") << "a24" << "1234567890" << "12345678";
        QTest::newRow("手机 prefix") << "a27" << "8a6" << "086";
        QTest::newRow("手机 digits") << "a5" << "139 0000" << "1390000";
        QTest::newRow("E-mail: no space") << "a8" << "a b@c.cn" << "ab@c.cn";
        QTest::newRow("描述: no space") << "a17" << "很 好 的 客户" << "很好的客户";
        QTest::newRow("描述 limit 250") << "a17" << QString(260, 'x') << QString(250, 'x');
        QTest::newRow("title: free text") << "a12" << " Dr 1" << "先生 Dr 1";
        QTest::newRow("电话2 digits") << "a4" << "5x5" << "55";
        // Unlike a19 and a21 this field starts empty, so the 0 in the result is the typed one.
        QTest::newRow("电话2 area code") << "a20" << "0a21" << "021";
        QTest::newRow("电话2 extension") << "a23" << "1 2" << "12";
        QTest::newRow("手机2 prefix") << "a28" << "0-86" << "086";
        QTest::newRow("手机2 digits") << "a6" << "13a9" << "139";
        QTest::newRow("家庭地址: no space") << "a15" << "北京 路 1号" << "北京路1号";
        QTest::newRow("邮编 digits") << "a16" << "10 0085x" << "100085";
        // The trailing q is no digit and is past the limit as well. The edit form has other
        // limits: 45 for a10 and 35 for a9.
        QTest::newRow("Q Q digits, limit 35") << "a10" << QString(40, '7') + "q" << QString(35, '7');
        // The blank uses no room: "ms" takes 2 places, so 43 of the 50 n fit into 45.
        QTest::newRow("MSN: no space, limit 45") << "a9" << "m s" + QString(50, 'n') << "ms" + QString(43, 'n');
    }
    void typingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        AppFixture f;
        QVERIFY(f.isValid());
        QString shown;
        Modal::next([&](QWidget *dlg) {
            // Takes the focus away from the text fields, so that typing starts with entering the
            // field under test.
            dlg->findChild<QPushButton *>()->setFocus();
            Modal::clickButton(dlg, "补充信息...");
            typeInto(dlg, field, keys);
            shown = fieldText(dlg, field);
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, result);
        // The form was left with 取消, so nothing may have been stored, whatever was typed.
        QCOMPARE(count(f.data(), "select count(*) from atc1"), 0);
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("中文名") << "a1";
        QTest::newRow("电话") << "a3";
        QTest::newRow("公司") << "a18";
    }
    // Fills the required fields except the one named by the row, then presses 确定. The form must
    // answer with a message, stay open and keep its contents.
    void requiredFields()
    {
        QFETCH(QString, missing);
        AppFixture f;
        QVERIFY(f.isValid());
        insertCompany(f.data(), "天和");
        bool stillOpen = false;
        QString kept;
        Modal::next([&](QWidget *dlg) {
            if (missing != "a1")
                typeInto(dlg, "a1", "张三");
            if (missing != "a3")
                typeInto(dlg, "a3", "5551234");
            if (missing != "a18")
                choose(dlg->findChild<QComboBox *>("a18"), 0);
            // Not a required field; it is filled to show that a refused save does not clear what
            // was typed.
            typeInto(dlg, "a2", "Zhang");
            // Must come before the click, because the message box opens and has to be answered
            // while the click is still running.
            Modal::expectMessage();
            Modal::clickButton(dlg, "确定");
            stillOpen = dlg->isVisible();
            kept = fieldText(dlg, "a2");
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        // The text is the same whichever field is missing, and it must appear once.
        QCOMPARE(Modal::takeMessages(), QStringList{"请将标有*号项填写完整"});
        QVERIFY(stillOpen);
        QCOMPARE(kept, QString("Zhang"));
        QCOMPARE(count(f.data(), "select count(*) from atc1"), 0);
    }

    void minimalSaveStoresDefaults()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        // With a customer already stored, finding 张三 in row 0 at the end proves the order; in a
        // list of one it would prove nothing.
        insertCustomer(d, "老客户", cid);
        Modal::next([&](QWidget *dlg) {
            fillRequired(dlg);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        // The callback does not cancel, so the form was closed by the successful save.
        QVERIFY(!f.forms().new_lianxiren()->isVisible());
        const auto r = row(d, "atc1", "a1='张三'");
        QCOMPARE(r.value("a3"), QString("5551234"));
        // The customer row holds the company twice: its key in a14 and a copy of its name in a18.
        QCOMPARE(r.value("a14"), cid);
        QCOMPARE(r.value("a18"), QString("天和"));
        // The two area codes and the mobile prefix keep the 0 they start with, even though no
        // number was entered beside them.
        QCOMPARE(r.value("a19"), QString("0"));
        QCOMPARE(r.value("a21"), QString("0"));
        QCOMPARE(r.value("a27"), QString("0"));
        QCOMPARE(r.value("a12"), QString("先生"));
        QCOMPARE(r.value("a11"), QString("1"));
        // Fields the user did not touch and that have no default are stored blank.
        for (const char *c : {"a2", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a13", "a15", "a16", "a17", "a20",
                              "a22", "a23", "a24", "a26", "a28"})
            QCOMPARE(r.value(c), QString());
        // The customer list was read again: the new customer is first.
        QCOMPARE(d->atc1_all->value(0, "a1").toString(), QString("张三"));
    }

    void everyFieldStored()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        QString department, position;
        Modal::next([&](QWidget *dlg) {
            fillRequired(dlg);
            const QMap<QString, QString> typed{
                {"a2", "Zhang"}, {"a4", "2"}, {"a5", "139"}, {"a6", "138"}, {"a7", "7"}, {"a8", "z@t.cn"},
                {"a9", "msn"}, {"a10", "10"}, {"a15", "路"}, {"a16", "100085"}, {"a17", "好"}, {"a20", "20"},
                {"a22", "22"}, {"a23", "23"}, {"a24", "24"}, {"a28", "28"}};
            Modal::clickButton(dlg, "补充信息...");
            // QMap runs through its keys in text order, so a10 is filled before a2; the result
            // must not depend on the order of typing.
            for (auto it = typed.cbegin(); it != typed.cend(); ++it)
                typeInto(dlg, it.key(), it.value());
            auto *title = dlg->findChild<QComboBox *>("a12");
            // Entry 1 of the title list is 女士, as the expected values below show; the default is
            // 先生.
            title->setCurrentIndex(1);
            choose(dlg->findChild<QComboBox *>("a13"), 1);
            choose(dlg->findChild<QComboBox *>("a26"), 2);
            // Department and position are read back from the form, so the test does not rely on
            // particular entries in the two lists.
            department = fieldText(dlg, "a13");
            position = fieldText(dlg, "a26");
            dlg->findChild<RatingButtons *>()->button(4)->click();
            QTest::keyClick(dlg->findChild<QLineEdit *>("a2"), Qt::Key_Return);  // Enter saves
            // Still visible means that Enter did not save; cancelling ends exec() and lets the
            // checks below fail instead of hanging.
            if (dlg->isVisible())
                Modal::clickButton(dlg, "取消");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        const auto r = row(d, "atc1", "a1='张三'");
        // Besides the typed values this holds the untouched defaults (0 in a19, a21 and a27), the
        // rating 4 from the fourth button, and the company's key and name.
        const QMap<QString, QString> expected{
            {"a2", "Zhang"}, {"a4", "2"}, {"a5", "139"}, {"a6", "138"}, {"a7", "7"}, {"a8", "z@t.cn"},
            {"a9", "msn"}, {"a10", "10"}, {"a11", "4"}, {"a12", "女士"}, {"a13", department}, {"a14", cid},
            {"a15", "路"}, {"a16", "100085"}, {"a17", "好"}, {"a18", "天和"}, {"a19", "0"}, {"a20", "20"},
            {"a21", "0"}, {"a22", "22"}, {"a23", "23"}, {"a24", "24"}, {"a26", position}, {"a27", "0"},
            {"a28", "28"}};
        // Two empty strings would compare equal below, so this makes sure that something was
        // really picked.
        QVERIFY(!department.isEmpty() && !position.isEmpty());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(r.value(it.key()), it.value());
    }

    // The key is settled by the company's name and not by the row picked: with two companies
    // called 同名, choosing the older one still links the newer.
    void sameNameLinksTheNewestCompany()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString older = insertCompany(d, "同名");
        const QString newer = insertCompany(d, "同名");
        // Added last, so 别的 heads the list and the newest 同名 differs from the first row; a form
        // that simply took the first company would fail.
        insertCompany(d, "别的");
        Modal::next([&](QWidget *dlg) {
            // The list is newest first: 别的, 同名 (newer), 同名 (older); take the older one.
            fillRequired(dlg, 2);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        // With equal keys the next comparison could not tell the two companies apart.
        QVERIFY(older != newer);
        QCOMPARE(row(d, "atc1", "a1='张三'").value("a14"), newer);
        QCOMPARE(d->atc2_all->text("cid"), newer);  // the company list follows the choice
    }

    // Shows the form twice. The first showing changes one field of each kind and cancels; the
    // second must be back at the defaults, at the compact height and with the supplementary group
    // disabled.
    void everyShowingStartsBlankAndCompact()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        insertCompany(f.data(), "天和");
        QList<int> heights;
        QList<bool> supplementEnabled;
        QStringList second;
        Modal::next([&](QWidget *dlg) {
            heights << dlg->height();
            supplementEnabled << dlg->findChild<QGroupBox *>("supplement")->isEnabled();
            fillRequired(dlg);
            Modal::clickButton(dlg, "补充信息...");
            heights << dlg->height();
            supplementEnabled << dlg->findChild<QGroupBox *>("supplement")->isEnabled();
            typeInto(dlg, "a20", "21");
            choose(dlg->findChild<QComboBox *>("a13"), 0);
            dlg->findChild<RatingButtons *>()->button(5)->click();
            dlg->findChild<QComboBox *>("a12")->setCurrentIndex(1);
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_lianxiren()->exec();
        Modal::next([&](QWidget *dlg) {
            heights << dlg->height();
            supplementEnabled << dlg->findChild<QGroupBox *>("supplement")->isEnabled();
            // The order of these names is the order of the expected list below; the rating's value
            // and the state of its first button follow as entries 11 and 12.
            for (const char *c : {"a1", "a3", "a19", "a20", "a21", "a27", "a28", "a12", "a13", "a18"})
                second << fieldText(dlg, c);
            second << dlg->findChild<RatingButtons *>()->value()
                   << QString::number(dlg->findChild<RatingButtons *>()->button(1)->isChecked());
            Modal::expectMessage();  // no company chosen any more
            // Name and telephone are filled in so that the missing company is the one reason left
            // for the refusal.
            typeInto(dlg, "a1", "李四");
            typeInto(dlg, "a3", "1");
            Modal::clickButton(dlg, "确定");
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        // Compact, expanded, and compact again on the second showing.
        QCOMPARE(heights, (QList<int>{336, 523, 336}));
        QCOMPARE(supplementEnabled, (QList<bool>{false, true, false}));
        QCOMPARE(second, (QStringList{"", "", "0", "", "0", "0", "", "先生", "", "", "1", "1"}));
        QCOMPARE(count(f.data(), "select count(*) from atc1"), 0);
    }

    void departmentEntryOfferedAtOnce()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        insertCompany(d, "天和");
        QString title;
        // findText() returns -1 for a text it does not find, so this start value fails if the
        // callback never ran.
        int offeredAt = -1;
        Modal::next([&](QWidget *dlg) {
            // Registered before lookup1 is clicked, because that click does not return until the
            // lookup editor has closed.
            Modal::next([&](QWidget *editor) {
                title = editor->windowTitle();
                auto *page = static_cast<LookupEditor *>(editor)->visiblePage();
                page->navigator()->button(RecordNavigator::Insert)->click();
                page->list()->setValue("mc1", "新部门");
                page->navigator()->button(RecordNavigator::Post)->click();
                editor->close();
            });
            dlg->findChild<QToolButton *>("lookup1")->click();
            auto *box = dlg->findChild<QComboBox *>("a13");
            // Asked while the customer form is still open, right after the editor has closed: the
            // new department must be offered without showing the form again.
            offeredAt = box->findText("新部门");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);  // the new entry is the first
            fillRequired(dlg);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(title, QString("部门菜单"));
        QVERIFY(offeredAt >= 0);
        QCOMPARE(row(d, "atc1", "a1='张三'").value("a13"), QString("新部门"));
        // The edit form offers it as well.
        QVERIFY(f.forms().edit_lianxiren()->findChild<QComboBox *>("a13")->findText("新部门") >= 0);
    }

    // There is no company beforehand, so row 0 chosen by fillRequired can only be the one entered
    // through the nested company form.
    void newCompanyButtonOffersTheNewCompany()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        Modal::next([&](QWidget *dlg) {
            Modal::next([&](QWidget *company) {
                typeText(company->findChild<QLineEdit *>("c1"), "新公司");
                typeText(company->findChild<QLineEdit *>("c11"), "1");
                Modal::clickButton(company, "确定");
            });
            dlg->findChild<QToolButton *>("newCompany")->click();
            fillRequired(dlg, 0);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        // On failure the report lists the dialogs and messages that came up, which tells a refused
        // company from a refused customer.
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('|') + Modal::takeMessages().join('|')));
        const auto r = row(d, "atc1", "a1='张三'");
        QCOMPARE(r.value("a18"), QString("新公司"));
        // The name alone could have been copied; the matching key shows that the customer is
        // linked to the stored company.
        QCOMPARE(r.value("a14"), row(d, "atc2", "c1='新公司'").value("cid"));
    }

    void subsetInForceStaysAfterSaving()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        insertCustomer(d, "王五", cid);
        const QString search = "select * from atc1 where a1 like :a order by aid DESC";
        // The pattern fits 王五 but not 张三. After the save the table therefore holds two customers
        // while the list still shows one.
        d->atc1_all->rerun(search, {{":a", "%王%"}});
        Modal::next([&](QWidget *dlg) {
            fillRequired(dlg);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(count(d, "select count(*) from atc1"), 2);
        // Differs from the edit form, where saving puts the list back to its standard statement.
        QCOMPARE(d->atc1_all->statement(), search);
        QCOMPARE(d->atc1_all->loadedRows(), 1);
        QCOMPARE(d->atc1_all->text("a1"), QString("王五"));
    }

    // Another program holds a write on the file while the user saves: the
    // window stays alive with a busy cursor, then a waiting dialog shows. The
    // save goes through once the file is free, or the user stops waiting and
    // keeps what was typed.
    void savingWaitsWhileAnotherProgramWrites_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("the other program lets go") << false;
        QTest::newRow("the user stops waiting") << true;
    }
    void savingWaitsWhileAnotherProgramWrites()
    {
        // The hold is placed on a database file, which a server connection does not have.
        if (TestServer::active())
            QSKIP("database files only");
        QFETCH(bool, cancel);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        // The waiting dialog and the message show the path with the platform's own separators, so
        // it is compared in that form.
        const QString file = QDir::toNativeSeparators(TData_in::mainFile(f.folder().path()));
        // Taken after insertCompany, which has to write to the same file itself.
        TestDb::WriteHold hold(TData_in::mainFile(f.folder().path()));
        QVERIFY(hold.isHeld());
        QString waitText;
        bool busyCursor = false;
        bool closedByItself = false;
        int storedWhileHeld = -1;
        QStringList messages;
        QString keptName;
        Modal::next([&](QWidget *dlg) {
            fillRequired(dlg);
            // Registered before 确定 is pressed, because the waiting dialog opens inside that click.
            // While it is up, this inner callback either cancels the wait or releases the file.
            Modal::next([&](QWidget *wait) {
                // Collects the text of all labels, so it does not matter which of them carries the
                // file name.
                for (const QLabel *label : wait->findChildren<QLabel *>())
                    waitText += label->text();
                // overrideCursor() is null when no override is set, hence the test before the
                // shape is read.
                busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
                if (cancel) {
                    Modal::expectMessage();
                    Modal::clickButton(wait, "取消");
                    return;
                }
                hold.release();
                // Keeps the event loop running until the dialog has hidden itself. On a timeout
                // the macro leaves the callback, and closedByItself stays false.
                QTRY_VERIFY(!wait->isVisible());
                closedByItself = true;
            });
            Modal::clickButton(dlg, "确定");
            // When the file was released, the first click has already saved and closed the form,
            // so there is nothing left to press.
            if (!cancel)
                return;
            messages = Modal::takeMessages();
            // Counted while the file is still held: the abandoned save must not have left a row,
            // and reading must still be possible.
            storedWhileHeld = count(d, "select count(*) from atc1");
            keptName = dlg->isVisible() ? fieldText(dlg, "a1") : QString();
            // Pressed again once the other program is done, it saves.
            hold.release();
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        QVERIFY2(waitText.contains(file) && waitText.contains("正被其他程序占用"), qPrintable(waitText));
        QVERIFY(busyCursor);
        // The busy cursor has to be taken back on both ways out, after a save and after a
        // cancelled wait.
        QVERIFY(!QApplication::overrideCursor());
        if (cancel) {
            QCOMPARE(storedWhileHeld, 0);
            QCOMPARE(keptName, QString("张三"));
            QCOMPARE(messages.size(), 1);
            const QStringList lines = messages[0].split('\n');
            QVERIFY2(lines[0].contains(file) && lines[0].contains("取消了等待"), qPrintable(messages[0]));
            // The second line of the message carries the database's own text. value(1) gives an
            // empty string when there is no second line, so the check fails without an index
            // error.
            QVERIFY2(lines.value(1).contains("database is locked"), qPrintable(messages[0]));
        } else {
            QVERIFY(closedByItself);
        }
        QVERIFY(!f.forms().new_lianxiren()->isVisible());
        // Both rows of the test end with the customer stored and linked; the cancelled one got
        // there through the second press of 确定.
        QCOMPARE(row(d, "atc1", "a1='张三'").value("a14"), cid);
    }

    // The server dropped the connection (it restarted, or an administrator
    // ended it): one clear message, and the same save pressed again stores
    // what was typed.
    void savingAfterTheServerDroppedTheConnection()
    {
        // There is no server connection to cut when the tests run on database files.
        if (!TestServer::active())
            QSKIP("server connections only");
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString cid = insertCompany(d, "天和");
        QStringList messages;
        QString keptName, keptEnglish, keptCompany;
        Modal::next([&](QWidget *dlg) {
            fillRequired(dlg);
            typeInto(dlg, "a2", "Zhang");
            QString error;
            // Cut after the form is filled, so the save is the first thing to meet the dead
            // connection.
            QVERIFY2(TestServer::cutConnections(&error), qPrintable(error));
            Modal::expectMessage();
            Modal::clickButton(dlg, "确定");
            messages = Modal::takeMessages();
            // Were the form closed here, the three texts would stay empty and fail their
            // comparisons below.
            if (dlg->isVisible()) {
                keptName = fieldText(dlg, "a1");
                keptEnglish = fieldText(dlg, "a2");
                keptCompany = fieldText(dlg, "a18");
            }
            // By now the first attempt has reconnected, so the second press goes through on the
            // new connection without typing anything again.
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        QCOMPARE(messages.size(), 1);
        const QStringList lines = messages[0].split('\n');
        QVERIFY2(lines[0].contains(TestServer::address().shown()) && lines[0].contains("已重新连接")
                     && lines[0].contains("请再做一次"),
                 qPrintable(messages[0]));
        // PostgreSQL's wording for a session ended by an administrator, passed on unchanged in the
        // second line.
        QVERIFY2(lines.value(1).contains("terminating connection due to administrator command"), qPrintable(messages[0]));
        QCOMPARE(keptName, QString("张三"));
        QCOMPARE(keptEnglish, QString("Zhang"));
        QCOMPARE(keptCompany, QString("天和"));
        QVERIFY(!f.forms().new_lianxiren()->isVisible());
        const auto r = row(d, "atc1", "a1='张三'");
        QCOMPARE(r.value("a2"), QString("Zhang"));
        QCOMPARE(r.value("a14"), cid);
        // Exactly one row: the failed first attempt left nothing behind, and the repeat did not
        // store the customer twice.
        QCOMPARE(count(d, "select count(*) from atc1"), 1);
        QCOMPARE(d->atc1_all->value(0, "a1").toString(), QString("张三"));
    }
};

QTEST_MAIN(NewCustomerTest)
#include "tst_newcustomer.moc"
