/*
 * Drives the employee view as a user would, through its buttons, dialogs, grid and delete panel,
 * and compares the outcome with table utm1 and the record set utm1_all. Each test builds its own
 * AppFixture. Answers to dialogs and message boxes are queued with Modal before the action that
 * opens them; after it allAnswered() shows that they were used. The clock is set before each test,
 * because new employees take their dates from it.
 */
#include "AppFixture.h"
#include "../products/Driving.h"
#include "Modal.h"
#include "TestDb.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "employees/TFrame_worker.h"
#include "employees/Tedit_worker.h"
#include "employees/Tover_user.h"
#include "widgets/DeletePanel.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QDateEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace Driving;

namespace {

// The literals 2024-06-10 and 2024-06-13 in the tests are this day and this day plus three, so
// they have to change with it.
const QDate Today(2024, 6, 10);

// Fills three of the four required fields and leaves out u20, which the dialog already offers with
// a value. A failed check here returns only from this helper; the calling handler goes on.
void fillRequired(QWidget *dlg)
{
    typeText(field<QLineEdit>(dlg, "u1"), QString("张三"));
    typeText(field<QLineEdit>(dlg, "u8"), QString("110101199001011234"));
    QVERIFY(pick(field<QComboBox>(dlg, "u19"), "正式"));
}

// Stores a complete employee by SQL instead of through the dialog. Only the name varies, so tests
// with two employees tell them apart by u1.
void addEmployee(TData_in *data, const QString &name)
{
    QVERIFY(Db::exec(data->Con_data(),
                     "insert into utm1 (u1,u2,u8,u19,u20,u17,u18,u21,u22,u4,u5) values "
                     "(:a,'Li','1234','试用','女','2020-01-01','2020-04-01','备注','li@x.cn','会计','财务部')",
                     {{":a", name}}));
    // The insert went straight to the database, so the record set has to run its query again to
    // hold the new row.
    data->utm1_all->rerun();
}

// Counts in the database, not in the record set, so the answer does not depend on a rerun.
int employeeCount(TData_in *data)
{
    return scalar(data->Con_data(), "select count(*) from utm1").toInt();
}

} // namespace

// Qt Test calls init() and cleanup() around each test and around each row of its _data function.
class EmployeesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setNow(QDateTime(Today, QTime(10, 0))); }
    // Runs after a failed test too, so that answers left in the queue and the set time do not
    // reach the next one.
    void cleanup()
    {
        Modal::reset();
        Clock::setNow({});
    }

    // Name, sex, identity number and status only: the other columns are
    // empty texts and both dates are today.
    void newEmployeeWithRequiredFieldsOnly()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Modal::next([](QWidget *dlg) {
            QCOMPARE(field<QComboBox>(dlg, "u20")->currentText(), QString("男"));
            fillRequired(dlg);
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_worker1(), "新员工")->click();
        QVERIFY(Modal::allAnswered());
        QVERIFY(Modal::takeMessages().isEmpty());
        QSqlQuery q(f.data()->Con_data());
        // The order matters to the checks below: positions 0 to 5 have expected values, 6 to 20
        // are the columns left empty.
        QVERIFY(q.exec("select u1,u8,u19,u20,u17,u18,u2,u6,u7,u9,u10,u11,u12,u13,u14,u15,u16,u21,u22,u4,u5 "
                       "from utm1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("张三"));
        QCOMPARE(q.value(1).toString(), QString("110101199001011234"));
        QCOMPARE(q.value(2).toString(), QString("正式"));
        QCOMPARE(q.value(3).toString(), QString("男"));
        QCOMPARE(q.value(4).toString(), QString("2024-06-10"));
        QCOMPARE(q.value(5).toString(), QString("2024-06-10"));
        // A null would also turn into an empty text, so isNull() is asked first to tell NULL from
        // ''.
        for (int c = 6; c < 21; ++c) {
            QVERIFY2(!q.value(c).isNull(), qPrintable(QString::number(c)));
            QCOMPARE(q.value(c).toString(), QString(""));
        }
        // No rerun by the test here: saving has to bring the record set up to date.
        QCOMPARE(f.data()->utm1_all->text("u1"), QString("张三"));
    }

    void requiredFieldWarnings_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("中文名") << "u1";
        QTest::newRow("性别") << "u20";
        QTest::newRow("身份证号") << "u8";
        QTest::newRow("状态") << "u19";
    }
    // Each run leaves out one of the four required fields and fills the others, so the warning can
    // only be due to that field.
    void requiredFieldWarnings()
    {
        QFETCH(QString, missing);
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::next([missing](QWidget *dlg) {
            if (missing != "u1")
                typeText(field<QLineEdit>(dlg, "u1"), QString("李四"));
            // This field starts with a value, so leaving it out means clearing it.
            if (missing == "u20")
                retype(field<QComboBox>(dlg, "u20")->lineEdit(), "");
            if (missing != "u8")
                typeText(field<QLineEdit>(dlg, "u8"), QString("42"));
            if (missing != "u19")
                QVERIFY(pick(field<QComboBox>(dlg, "u19"), "试用"));
            // The message appears during the click on the next line, so its answer has to be
            // queued first.
            Modal::expectMessage();
            Modal::clickButton(dlg, "确 定");
            // The warning must leave the dialog open with its entries; the cancel button then ends
            // it without a record.
            QVERIFY(dlg->isVisible());
            Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_worker1(), "新员工")->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请将标有*号项填写完整"});
        QCOMPARE(employeeCount(f.data()), 0);
    }

    // The dialog keeps what was typed, also after saving; only the dates
    // start at today again.
    void newEmployeeKeepsFieldsWithFreshDates()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::next([](QWidget *dlg) {
            fillRequired(dlg);
            retype(field<QComboBox>(dlg, "u20")->lineEdit(), "未知");
            typeText(field<QLineEdit>(dlg, "u13"), QString("北京 海淀"));
            // The space typed into the mail address is gone in the stored value, while those in
            // u13 and u21 stay.
            typeText(field<QLineEdit>(dlg, "u22"), QString("zs @x.cn"));
            QVERIFY(pick(field<QComboBox>(dlg, "u5"), "技术部"));
            typeText(field<QPlainTextEdit>(dlg, "u21"), QString("a b"));
            auto *joined = field<QDateEdit>(dlg, "u17");
            joined->setFocus();
            QTest::keyClick(joined, Qt::Key_Down);  // a day earlier
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_worker1(), "新员工")->click();
        QVERIFY(Modal::allAnswered());
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("select u20, u13, u22, u5, u21, u17, u18 from utm1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("未知"));
        QCOMPARE(q.value(1).toString(), QString("北京 海淀"));
        QCOMPARE(q.value(2).toString(), QString("zs@x.cn"));
        QCOMPARE(q.value(3).toString(), QString("技术部"));
        QCOMPARE(q.value(4).toString(), QString("a b"));
        // Which part of the date the key steps back is left open: the stored date must differ from
        // today and still have a year beginning with 20.
        QVERIFY(q.value(5).toString() != QString("2024-06-10"));
        QVERIFY(q.value(5).toString().startsWith("20"));
        QCOMPARE(q.value(6).toString(), QString("2024-06-10"));

        // The same fixture is kept, so the dialog opened next is the one already used, three days
        // later: 10 + 3 gives 2024-06-13.
        Clock::setNow(QDateTime(Today.addDays(3), QTime(9, 0)));
        Modal::next([](QWidget *dlg) {
            QCOMPARE(field<QLineEdit>(dlg, "u1")->text(), QString("张三"));
            QCOMPARE(field<QComboBox>(dlg, "u20")->currentText(), QString("未知"));
            QCOMPARE(field<QComboBox>(dlg, "u19")->currentText(), QString("正式"));
            QCOMPARE(field<QComboBox>(dlg, "u5")->currentText(), QString("技术部"));
            QCOMPARE(field<QPlainTextEdit>(dlg, "u21")->toPlainText(), QString("a b"));
            QCOMPARE(field<QDateEdit>(dlg, "u17")->text(), QString("2024-06-13"));
            QCOMPARE(field<QDateEdit>(dlg, "u18")->text(), QString("2024-06-13"));
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_worker1(), "新员工")->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(employeeCount(f.data()), 2);
        // The highest uid is the second employee; its two dates are glued together to be compared
        // in one go.
        QCOMPARE(scalar(f.data()->Con_data(), "select u17 || u18 from utm1 order by uid desc").toString(),
                 QString("2024-06-132024-06-13"));
    }

    void editSavesAndCancelDiscards_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("save") << "save";
        QTest::newRow("取 消") << "cancel";
        QTest::newRow("close box") << "close";
    }
    // Makes the same three changes each time and leaves the dialog by one of three ways. Only
    // posting may store them.
    void editSavesAndCancelDiscards()
    {
        QFETCH(QString, leave);
        AppFixture f;
        QVERIFY(f.isValid());
        addEmployee(f.data(), "王五");
        Modal::next([leave](QWidget *dlg) {
            QCOMPARE(field<QLineEdit>(dlg, "u17")->text(), QString("2020-01-01"));
            QCOMPARE(field<QComboBox>(dlg, "u4")->currentText(), QString("会计"));
            // Typing adds to the text that is there, giving 王五六, whereas retype() below replaces
            // the whole date.
            typeText(field<QLineEdit>(dlg, "u1"), QString("六"));
            QVERIFY(pick(field<QComboBox>(dlg, "u19"), "离职"));
            retype(field<QLineEdit>(dlg, "u18"), "2021-02-03");
            if (leave == "save")
                static_cast<Tedit_worker *>(dlg)->navigator()->button(RecordNavigator::Post)->click();
            else if (leave == "cancel")
                Modal::clickButton(dlg, "取 消");
            else
                dlg->close();
        });
        toolButton(f.main()->Frame_worker1(), "编 辑")->click();
        QVERIFY(Modal::allAnswered());
        QVERIFY(f.forms().edit_worker()->isHidden());
        // However the dialog was left, the record set must not stay in edit mode.
        QVERIFY(!f.data()->utm1_all->isEditing());
        const QString stored = scalar(f.data()->Con_data(), "select u1 || u19 || u18 from utm1").toString();
        if (leave == "save")
            QCOMPARE(stored, QString("王五六离职2021-02-03"));
        else
            QCOMPARE(stored, QString("王五试用2020-04-01"));
        QCOMPARE(f.data()->utm1_all->text("u1"), leave == "save" ? QString("王五六") : QString("王五"));
    }

    void doubleClickShowsDetails()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addEmployee(f.data(), "赵六");
        RecordGrid *grid = f.main()->Frame_worker1()->recordGrids().value(0);
        // The texts are compared after the dialog has closed: a failed QCOMPARE inside the handler
        // would return before close().
        QStringList shown;
        Modal::next([&shown](QWidget *dlg) {
            auto *over = static_cast<Tover_user *>(dlg);
            for (const char *c : {"u1", "u2", "u20", "u19", "u8", "u17", "u18", "u22", "u21"})
                shown << over->shownText(c);
            dlg->close();
        });
        emit grid->doubleClicked(grid->model()->index(0, 1));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, (QStringList{"赵六", "Li", "女", "试用", "1234", "2020-01-01", "2020-04-01", "li@x.cn",
                                     "备注"}));
    }

    // The button for a new employee is not among these, since it has to work on an empty table.
    void noEmployeesGuards_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("编 辑") << "编 辑";
        QTest::newRow("删 除") << "删 除";
        QTest::newRow("搜 索") << "搜 索";
        QTest::newRow("报 表") << "报 表";
    }
    void noEmployeesGuards()
    {
        QFETCH(QString, button);
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::expectMessage();
        toolButton(f.main()->Frame_worker1(), button)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建员工档案"});
    }

    // The panel is part of the view and not a dialog, so it is clicked directly; while it shows,
    // the other controls are disabled. Cancelling and deleting must both enable them again.
    void deletePanelDeletesOrCancels()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addEmployee(f.data(), "甲");
        addEmployee(f.data(), "乙");
        TFrame_worker *view = f.main()->Frame_worker1();
        DeletePanel *panel = view->deletePanel();
        toolButton(view, "删 除")->click();
        QVERIFY(!panel->isHidden());
        QVERIFY(!toolButton(view, "新员工")->isEnabled());
        QVERIFY(!view->findChild<QWidget *>("pictureStrip")->isEnabled());
        QVERIFY(!f.main()->BitBtn6->isEnabled());
        QCOMPARE(panel->cancelButton()->text(), QString("取消"));
        panel->cancelButton()->click();
        QVERIFY(toolButton(view, "新员工")->isEnabled());
        QVERIFY(f.main()->BitBtn6->isEnabled());
        QCOMPARE(employeeCount(f.data()), 2);

        toolButton(view, "删 除")->click();
        Modal::expectMessage();
        panel->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"员工已被成功删除！"});
        // The current record was 乙, the one added last, so 甲 is left.
        QCOMPARE(TestDb::joined(f.data()->Con_data(), "select u1 from utm1"), QString("甲"));
        QVERIFY(f.main()->menuBar()->actions().first()->isEnabled());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(EmployeesTest)
#include "tst_employees.moc"
