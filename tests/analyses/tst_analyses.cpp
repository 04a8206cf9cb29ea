/*
 * Drives sales analysis records, the rows of table vtv2, through the dialogs and list a user works
 * with: creating one, moving it to a new stage, deleting it, and pressing the list's buttons when
 * it is empty. Test data is inserted by SQL and the matching record set re-run, since the forms
 * read from record sets. A handler is queued with Modal before the action that opens a dialog,
 * because that action blocks until the dialog closes; the handler plays the user meanwhile.
 * Afterwards the tests check that the queue was used up and read the outcome back from the
 * database or the record set.
 */
#include "AppFixture.h"
#include "../products/Driving.h"
#include "Modal.h"
#include "TestDb.h"
#include "analyses/TFrame_renwu.h"
#include "analyses/Tnew_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "customers/TFrame_lianxiren.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/DeletePanel.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace Driving;

namespace {

// The date the clock is pinned to. The dialog's default date is compared with it as text,
// 2024-09-01, and one test moves two days on from it to expect 2024-09-03.
const QDate Today(2024, 9, 1);

// Inserts two products whose o2 is the name plus 类, so choosing 乙产品 must show 乙产品类 in the dialog.
// fillRequired() relies on these names. A failing QVERIFY leaves just this helper: the test is
// marked failed, but its caller carries on.
void addProducts(TData_in *data)
{
    for (const char *name : {"甲产品", "乙产品"})
        QVERIFY(Db::exec(data->Con_data(),
                         "insert into vtv4 (o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11) "
                         "values (:a,:b,'','',10,20,30,'2024-01-01','',0,'新品')",
                         {{":a", QString::fromUtf8(name)}, {":b", QString::fromUtf8(name) + "类"}}));
    // The insert goes past the record set, which has to run its query again before it holds the
    // new rows.
    data->vtv4_all->rerun();
}

// Inserts an analysis in which just the customer (h12) and the stage (h9) vary, so rows can be
// told apart by h12 and a changed stage stands out. The fixed figures agree with each other: 2 at
// 50 makes 100.
void addAnalysis(TData_in *data, const QString &customer, const QString &stage)
{
    QVERIFY(Db::exec(data->Con_data(),
                     "insert into vtv2 (h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14) values "
                     "('7','甲产品','续约',2,50,100,'2024-10-01','40%',:s,'暂无','细节',:c,'Zhang','先生')",
                     {{":c", customer}, {":s", stage}}));
    data->vtv2_all->rerun();
}

// Opens the new-analysis dialog as the customer workspace does.
void openNewAnalysis(AppFixture &f, Modal::Handler handler)
{
    // Must come before exec(), which does not return until the dialog is closed; a handler queued
    // later would never get to close it.
    Modal::next(std::move(handler));
    // These four values are copied into the saved row: "7" to h1, 张三 to h12, Zhang to h13 and 先生
    // to h14.
    f.forms().new_fenxi()->setCustomer("7", "张三", "Zhang", "先生");
    f.forms().new_fenxi()->exec();
}

// Picks the product and the stage, the two choices without which 确定 is refused with a warning.
// Needs addProducts() to have run first, as 乙产品 comes from there.
void fillRequired(QWidget *dlg)
{
    QVERIFY(pick(field<QComboBox>(dlg, "h2"), "乙产品"));
    QVERIFY(pick(field<QComboBox>(dlg, "h9"), "需求确认"));
}

// Counts the rows in the table itself, not in the record set, so a result of 0 after a cancelled
// dialog shows that nothing was written.
int analysisCount(TData_in *data)
{
    return scalar(data->Con_data(), "select count(*) from vtv2").toInt();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row of those
// with a matching _data() slot, so rows do not share an AppFixture or a clock setting.
class AnalysesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setNow(QDateTime(Today, QTime(11, 0))); }
    // Runs after a failed test too, so handlers it left queued and a time it moved do not reach
    // the next one.
    void cleanup()
    {
        Modal::reset();
        Clock::setNow({});
    }

    // The total follows quantity and price; an emptied field becomes "0".
    void totalFollowsQuantityAndPrice_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::newRow("3 x 1500") << "3" << "1500" << "4500";
        QTest::newRow("empty quantity") << "" << "1500" << "0";
        QTest::newRow("empty price") << "3" << "" << "0";
        // 99999999 squared is 9999999800000001, an odd number above 2^53 (9007199254740992). A
        // double cannot hold it exactly, so this row fails if the total passes through floating
        // point.
        QTest::newRow("largest") << "99999999" << "99999999" << "9999999800000001";
        // 65536 squared is 2^32, which wraps to 0 in 32-bit arithmetic.
        QTest::newRow("beyond 32 bits") << "65536" << "65536" << "4294967296";
        // The letters never enter the fields: "4a" leaves 4 and "b5" leaves 5, hence 20.
        QTest::newRow("letters dropped") << "4a" << "b5" << "20";
    }
    void totalFollowsQuantityAndPrice()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        addProducts(f.data());
        openNewAnalysis(f, [=](QWidget *dlg) {
            retype(field<QLineEdit>(dlg, "h4"), quantity);
            retype(field<QLineEdit>(dlg, "h5"), price);
            // Compared before anything is saved: the total has to follow the typing, not the click
            // on 确定.
            QCOMPARE(field<QLineEdit>(dlg, "h6")->text(), total);
            fillRequired(dlg);
            Modal::clickButton(dlg, "确定");
        });
        QVERIFY(Modal::allAnswered());
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("select h4, h5, h6 from vtv2"));
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), total);
        QVERIFY(TestDb::isWholeNumber(q.value(2)));
        // Multiplies what was stored, to show that the row agrees with itself and not just with
        // the screen. Text that is empty converts to 0, so the rows with an emptied field hold
        // whether it was stored as empty or as 0. The largest product still fits in 64 bits.
        QCOMPARE(q.value(0).toLongLong() * q.value(1).toLongLong(), total.toLongLong());
    }

    // Covers three ways of refusing input: the quantity drops extra characters without a sound,
    // the total beeps, and the details box leaves out a space.
    void quantityTakesEightDigitsAndTotalBeeps()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        openNewAnalysis(f, [&f](QWidget *dlg) {
            auto *quantity = field<QLineEdit>(dlg, "h4");
            retype(quantity, "1234567890");
            QCOMPARE(quantity->text(), QString("12345678"));
            // Drops sounds recorded so far, so that the next check sees just what typing "x"
            // causes.
            f.sounds.clear();
            typeText(quantity, QString("x"));
            QVERIFY(f.sounds.isEmpty());  // refused silently
            auto *total = field<QLineEdit>(dlg, "h6");
            typeText(total, QString("a5"));
            // Two keys are typed but a single beep is expected, and the total keeps its "0".
            QCOMPARE(f.sounds, QStringList{"beep:880:100"});
            QCOMPARE(total->text(), QString("0"));
            auto *details = field<QPlainTextEdit>(dlg, "h11");
            typeText(details, QString("a b"));
            QCOMPARE(details->toPlainText(), QString("ab"));
            Modal::clickButton(dlg, "取消");
        });
        QVERIFY(Modal::allAnswered());
        QCOMPARE(analysisCount(f.data()), 0);
    }

    // Saved with every field: copies of the customer, "%" after the
    // probability, today's date; the workspace shows its 分析 tab.
    void newAnalysisStoresRowAndShowsWorkspace()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProducts(f.data());
        // An older row is present so that the test can tell adding a row from overwriting one, and
        // can see where the new row lands in the list.
        addAnalysis(f.data(), "旧客户", "初步接洽");
        openNewAnalysis(f, [](QWidget *dlg) {
            QCOMPARE(field<QLabel>(dlg, "customer")->text(), QString("<b>张三</b> 先生 , Zhang"));
            QCOMPARE(field<QDateEdit>(dlg, "h7")->text(), QString("2024-09-01"));
            fillRequired(dlg);
            // Choosing a product moves the product record set: its details show.
            QCOMPARE(field<QLabel>(dlg, "o2")->text(), QString("乙产品类"));
            QVERIFY(pick(field<QComboBox>(dlg, "h3"), "续约"));
            QVERIFY(pick(field<QComboBox>(dlg, "h10"), "本地同行"));
            retype(field<QLineEdit>(dlg, "h4"), "3");
            retype(field<QLineEdit>(dlg, "h5"), "1500");
            retype(field<QLineEdit>(dlg, "h8"), "85");
            typeText(field<QPlainTextEdit>(dlg, "h11"), QString("需要演示"));
            Modal::clickButton(dlg, "确定");
        });
        QVERIFY(Modal::allAnswered());
        QSqlQuery q(f.data()->Con_data());
        // The newest row has the highest hid, so descending order puts the one just saved ahead of
        // 旧客户.
        QVERIFY(q.exec("select h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14 from vtv2 order by hid desc"));
        QVERIFY(q.next());
        QStringList row;
        for (int c = 0; c < 14; ++c)
            row << q.value(c).toString();
        // Comparing the row as one list also catches values stored in a neighbouring column. The
        // total 4500 was not typed: it comes from 3 at 1500.
        QCOMPARE(row, (QStringList{"7", "乙产品", "续约", "3", "1500", "4500", "2024-09-01", "85%", "需求确认",
                                   "本地同行", "需要演示", "张三", "Zhang", "先生"}));
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerWorkspace);
        QCOMPARE(f.main()->Frame_lianxiren1()->currentTab(), TFrame_lianxiren::Tab::Analyses);
        // Row 0 of the record set is the new customer, so saving has re-read the list and it runs
        // newest first.
        QCOMPARE(f.data()->vtv2_all->value(0, "h12").toString(), QString("张三"));
        QVERIFY(f.forms().new_fenxi()->isHidden());
    }

    void probabilityStoredWithPercent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("untouched") << "30" << "30%";
        QTest::newRow("85") << "85" << "85%";
        // The sign is appended to whatever the field holds, so an emptied field is stored as a
        // bare "%".
        QTest::newRow("empty") << "" << "%";
    }
    void probabilityStoredWithPercent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AppFixture f;
        QVERIFY(f.isValid());
        addProducts(f.data());
        openNewAnalysis(f, [=](QWidget *dlg) {
            // The dialog proposes 30 before anything is typed.
            QCOMPARE(field<QLineEdit>(dlg, "h8")->text(), QString("30"));
            retype(field<QLineEdit>(dlg, "h8"), typed);
            fillRequired(dlg);
            Modal::clickButton(dlg, "确定");
        });
        QVERIFY(Modal::allAnswered());
        QCOMPARE(scalar(f.data()->Con_data(), "select h8 from vtv2").toString(), stored);
    }

    void productOrStageMissingWarns_data()
    {
        QTest::addColumn<bool>("withProduct");
        QTest::addColumn<bool>("withStage");
        QTest::newRow("no product") << false << true;
        QTest::newRow("no stage") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void productOrStageMissingWarns()
    {
        QFETCH(bool, withProduct);
        QFETCH(bool, withStage);
        AppFixture f;
        QVERIFY(f.isValid());
        addProducts(f.data());
        openNewAnalysis(f, [=](QWidget *dlg) {
            if (withProduct)
                QVERIFY(pick(field<QComboBox>(dlg, "h2"), "甲产品"));
            if (withStage)
                QVERIFY(pick(field<QComboBox>(dlg, "h9"), "商务谈判"));
            // Queued before the click because the message box opens, and has to be answered,
            // inside clickButton().
            Modal::expectMessage();
            Modal::clickButton(dlg, "确定");
            // The warning leaves the dialog open with its choices. It then has to be cancelled
            // here, or exec() would not return.
            QVERIFY(dlg->isVisible());
            Modal::clickButton(dlg, "取消");
        });
        QVERIFY(Modal::allAnswered());
        // One text serves all three cases, even when just one of the two choices is missing.
        QCOMPARE(Modal::takeMessages(), QStringList{"请选定目标产品,并设定销售进程"});
        QCOMPARE(analysisCount(f.data()), 0);
    }

    // A second showing starts afresh, even after the first was left halfway.
    void secondShowingStartsAfresh()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProducts(f.data());
        openNewAnalysis(f, [](QWidget *dlg) {
            fillRequired(dlg);
            retype(field<QLineEdit>(dlg, "h4"), "9");
            retype(field<QLineEdit>(dlg, "h8"), "5");
            typeText(field<QPlainTextEdit>(dlg, "h11"), QString("x"));
            // Closes the window without pressing 取消, so leftovers would show if clearing were tied
            // to that button.
            dlg->close();
        });
        // The second showing is two days later: a date worked out once, when the dialog was built,
        // would still read 2024-09-01.
        Clock::setNow(QDateTime(Today.addDays(2), QTime(9, 0)));
        openNewAnalysis(f, [](QWidget *dlg) {
            QCOMPARE(field<QLineEdit>(dlg, "h4")->text(), QString("0"));
            QCOMPARE(field<QLineEdit>(dlg, "h5")->text(), QString("0"));
            QCOMPARE(field<QLineEdit>(dlg, "h6")->text(), QString("0"));
            QCOMPARE(field<QLineEdit>(dlg, "h8")->text(), QString("30"));
            QCOMPARE(field<QDateEdit>(dlg, "h7")->text(), QString("2024-09-03"));
            // Index -1 means that nothing is chosen. h2 and h9 were picked in the first showing,
            // so these two prove the clearing.
            for (const char *name : {"h2", "h3", "h9", "h10"})
                QCOMPARE(field<QComboBox>(dlg, name)->currentIndex(), -1);
            QCOMPARE(field<QPlainTextEdit>(dlg, "h11")->toPlainText(), QString());
            Modal::clickButton(dlg, "取消");
        });
        QVERIFY(Modal::allAnswered());
        QCOMPARE(analysisCount(f.data()), 0);
    }

    // The new-product button stores a product that is then offered and chosen.
    void newProductButtonOffersTheNewProduct()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProducts(f.data());
        openNewAnalysis(f, [](QWidget *dlg) {
            // The product dialog opens on top of this one, so its handler is queued from inside
            // the running handler. The click below returns once the product dialog has closed, and
            // the list can be checked straight away.
            Modal::next([](QWidget *product) {
                typeText(field<QLineEdit>(product, "o1"), QString("丙产品"));
                QVERIFY(pick(field<QComboBox>(product, "o11"), "促销"));
                QVERIFY(pick(field<QComboBox>(product, "o2"), "耗材"));
                Modal::clickButton(product, "确 定");
            });
            field<QToolButton>(dlg, "newProduct")->click();
            auto *products = field<QComboBox>(dlg, "h2");
            QVERIFY(products->findText("丙产品") >= 0);
            QCOMPARE(products->currentText(), QString("丙产品"));
            QCOMPARE(field<QLabel>(dlg, "o2")->text(), QString("耗材"));
            // fillRequired() would not do here: it would replace the product that the button has
            // just chosen with 乙产品.
            QVERIFY(pick(field<QComboBox>(dlg, "h9"), "需求确认"));
            Modal::clickButton(dlg, "确定");
        });
        QVERIFY(Modal::allAnswered());
        QCOMPARE(scalar(f.data()->Con_data(), "select h2 from vtv2").toString(), QString("丙产品"));
    }

    void lookupButtonsOpenTheirLists_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("销售类型") << "lookup10" << "销售类型菜单";
        QTest::newRow("销售进程") << "lookup11" << "销售进程菜单";
        QTest::newRow("竞争对手") << "lookup12" << "竞争对手菜单";
    }
    void lookupButtonsOpenTheirLists()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        AppFixture f;
        QVERIFY(f.isValid());
        // Filled in by the inner handler and compared after both dialogs are gone. Capturing by
        // reference is sound because both handlers run inside openNewAnalysis(), while these
        // locals exist.
        QString shownTitle;
        openNewAnalysis(f, [&](QWidget *dlg) {
            Modal::next([&](QWidget *editor) {
                shownTitle = editor->windowTitle();
                editor->close();
            });
            field<QToolButton>(dlg, button)->click();
            Modal::clickButton(dlg, "取消");
        });
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shownTitle, title);
    }

    // A follow-up changes h9 of the analysis shown, and nothing else.
    void followUpChangesOnlyStage()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addAnalysis(f.data(), "甲客户", "初步接洽");
        addAnalysis(f.data(), "乙客户", "初步接洽");
        addAnalysis(f.data(), "丙客户", "初步接洽");
        // Turns each row into one string with all its columns, in hid order, so a change in a
        // column the test does not name is noticed as well.
        auto snapshot = [&f] {
            QStringList rows;
            QSqlQuery q(f.data()->Con_data());
            q.exec("select * from vtv2 order by hid");
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c).toString();
                rows << row.join('|');
            }
            return rows;
        };
        const QStringList was = snapshot();
        // Of three rows the middle one has index 1 whether the list runs oldest or newest first,
        // so it matches expected[1] below. An update that hit the first row, the last row or all
        // rows would show.
        QVERIFY(f.data()->vtv2_all->setCurrentRow(1));  // 乙客户
        Modal::next([](QWidget *dlg) {
            auto *over = static_cast<Tover_fenxi *>(dlg);
            QCOMPARE(over->shownText("h9"), QString("初步接洽"));
            QCOMPARE(over->shownText("customer"), QString("乙客户先生,Zhang"));
            QCOMPARE(over->shownText("h6"), QString("100"));
            QCOMPARE(field<QComboBox>(dlg, "newStage")->currentIndex(), -1);
            QVERIFY(pick(field<QComboBox>(dlg, "newStage"), "方案报价"));
            Modal::expectMessage();
            Modal::clickButton(dlg, "跟进");
        });
        toolButton(f.main()->Frame_renwu1(), "跟 进")->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"成功跟进销售分析"});
        QStringList expected = was;
        // The bars around the text tie the replacement to a whole column, not to a part of another
        // one.
        expected[1].replace("|初步接洽|", "|方案报价|");
        QCOMPARE(snapshot(), expected);
        // The record set has the new stage without being re-run by the test, so following up has
        // to refresh it.
        QCOMPARE(f.data()->vtv2_all->value(1, "h9").toString(), QString("方案报价"));
    }

    void followUpWithoutNewStageIsRefused()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addAnalysis(f.data(), "甲客户", "初步接洽");
        RecordGrid *grid = f.main()->Frame_renwu1()->recordGrids().value(0);
        Modal::next([](QWidget *dlg) {
            Modal::expectMessage();
            Modal::clickButton(dlg, "跟进");
            QVERIFY(dlg->isVisible());
            Modal::clickButton(dlg, "取消");
        });
        // Emits the grid's signal directly, which covers the second way into the follow-up dialog
        // besides the 跟 进 button.
        emit grid->doubleClicked(grid->model()->index(0, 1));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请选择新的销售进程"});
        QCOMPARE(scalar(f.data()->Con_data(), "select h9 from vtv2").toString(), QString("初步接洽"));
    }

    void emptyListGuards_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("message");
        // 跟 进 does nothing at all on an empty list, while the other three buttons explain what is
        // missing.
        QTest::newRow("跟 进") << "跟 进" << false;
        QTest::newRow("删 除") << "删 除" << true;
        QTest::newRow("搜 索") << "搜 索" << true;
        QTest::newRow("报 表") << "报 表" << true;
    }
    void emptyListGuards()
    {
        QFETCH(QString, button);
        QFETCH(bool, message);
        AppFixture f;
        QVERIFY(f.isValid());
        // A message is expected just for the rows that show one, since one left unanswered would
        // make allAnswered() fail.
        if (message)
            Modal::expectMessage();
        toolButton(f.main()->Frame_renwu1(), button)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), message ? QStringList{"请先创建销售分析"} : QStringList{});
        QVERIFY(f.main()->Frame_renwu1()->deletePanel()->isHidden());
    }

    // Deleting takes two steps. 删 除 opens a panel and locks the list, the other buttons and the
    // main navigation, so the current record cannot change in between; Delete in the panel's
    // navigator then removes it and unlocks them.
    void deleteRemovesOnlyThatAnalysis()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addAnalysis(f.data(), "甲客户", "初步接洽");
        addAnalysis(f.data(), "乙客户", "初步接洽");
        addAnalysis(f.data(), "丙客户", "初步接洽");
        QVERIFY(f.data()->vtv2_all->setCurrentRow(1));
        TFrame_renwu *view = f.main()->Frame_renwu1();
        toolButton(view, "删 除")->click();
        QVERIFY(!view->deletePanel()->isHidden());
        QVERIFY(!toolButton(view, "跟 进")->isEnabled());
        QVERIFY(!view->recordGrids().value(0)->isEnabled());
        QVERIFY(!f.main()->BitBtn8->isEnabled());
        Modal::expectMessage();
        view->deletePanel()->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"销售分析已被成功删除！"});
        QCOMPARE(TestDb::joined(f.data()->Con_data(), "select h12 from vtv2 order by hid"),
                 QString("甲客户,丙客户"));
        // The position is kept, not the record: row 1 was the middle of three and is now the last
        // of two.
        QCOMPARE(f.data()->vtv2_all->currentRow(), 1);
        QVERIFY(toolButton(view, "跟 进")->isEnabled());
        QVERIFY(f.main()->BitBtn8->isEnabled());
    }

    void gridTitlesAndNavigatorHints()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addAnalysis(f.data(), "甲客户", "初步接洽");
        toolButton(f.main()->Frame_renwu1(), "刷 新")->click();  // titles stay after a re-run
        RecordGrid *grid = f.main()->Frame_renwu1()->recordGrids().value(0);
        QHeaderView *header = grid->horizontalHeader();
        QStringList shown;
        // Walks the columns in the order they appear on screen, which may differ from their order
        // in the model, and skips hidden ones. The fourth title expected below is a single space.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!grid->isColumnHidden(logical))
                shown << header->model()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(shown, (QStringList{"编号", "当前进度", "客户姓名", " ", "有意向的产品", "数量", "单价", "总计",
                                     "预计签单日", "概率"}));
        auto *navigator = f.main()->Frame_renwu1()->findChild<RecordNavigator *>("navigator");
        QVERIFY(navigator);
        QCOMPARE(navigator->button(RecordNavigator::First)->toolTip(), QString("第一条"));
        QCOMPARE(navigator->button(RecordNavigator::Last)->toolTip(), QString("最后"));
    }
};

QTEST_MAIN(AnalysesTest)
#include "tst_analyses.moc"
