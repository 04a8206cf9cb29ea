/*
 * Drives the product view and its dialogs through a complete application fixture and then compares
 * three places: the widgets, the vtv4_all record set and the rows of the vtv4 table. Tests start
 * from their own AppFixture, so products are added with SQL where a test needs them. The answer to
 * a dialog or message box is queued before the click that opens it, and Modal::allAnswered
 * afterwards shows whether the queued answers were used. The clock is fixed for the length of a
 * test, so default dates can be compared as plain text.
 */
#include "AppFixture.h"
#include "Driving.h"
#include "Modal.h"
#include "TestDb.h"
#include "app/Ta_main.h"
#include "core/Clock.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "products/TFrame_chanpin.h"
#include "products/Tedit_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "widgets/DeletePanel.h"
#include "widgets/NumberField.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace Driving;

namespace {

// Differs from the creation date 2024-01-02 that addProduct stores, so a test can tell a date
// filled in by the dialog from one that was already in the row.
const QDate Today(2024, 3, 5);

// Fills the required fields of the open new-product dialog.
void fillRequired(QWidget *dlg, const QString &name)
{
    typeText(field<QLineEdit>(dlg, "o1"), name);
    // A failed QVERIFY returns from this helper only. The caller goes on to its next line with the
    // test already marked as failed.
    QVERIFY(pick(field<QComboBox>(dlg, "o11"), "新品"));
    QVERIFY(pick(field<QComboBox>(dlg, "o2"), "软件"));
}

// Puts a product straight into the table, without the dialog. Tests rely on the fixed values:
// prices 100, 120 and 150, stock 7 and status 正常销售.
void addProduct(TData_in *data, const QString &name)
{
    QVERIFY(Db::exec(data->Con_data(),
                     "insert into vtv4 (o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11) "
                     "values (:a,'硬件','标准型','单机版',100,120,150,'2024-01-02','说明',7,'正常销售')",
                     {{":a", name}}));
    // The record set holds the rows of its last run, so without this the view and the edit dialog
    // would not know the new product. The newest product comes first: after 耳机 and then 音箱, row 0
    // is 音箱.
    data->vtv4_all->rerun();
}

// Counts in the database and not in the record set, so a row that was stored but not yet loaded is
// counted too.
int productCount(TData_in *data)
{
    return scalar(data->Con_data(), "select count(*) from vtv4").toInt();
}

} // namespace

class ProductsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, ahead of the fixture, so the application sees the
    // fixed time from its first moment.
    void init() { Clock::setNow(QDateTime(Today, QTime(9, 30))); }
    // Runs after a failed test as well, where answers may still be queued and the fixed time still
    // set; neither may reach the next test.
    void cleanup()
    {
        Modal::reset();
        Clock::setNow({});
    }

    void gridShowsTitledColumnsInOrder()
    {
        // The fixture is local to the test, so whatever is stored or typed here ends with it.
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        // value(0) gives a null pointer when the view has no grid, and the check below turns that
        // into a failure instead of a crash.
        RecordGrid *grid = f.main()->Frame_chanpin1()->recordGrids().value(0);
        QVERIFY(grid);
        const QStringList titles{"编号", "状态", "名称", "库存量", "大类", "细类1", "细类2",
                                 "成本价", "销售底价", "销售标准价", "创建日期"};
        QHeaderView *header = grid->horizontalHeader();
        QStringList shown;
        // Goes through the columns by their place on the screen. The header may show them in
        // another order than the model has them, so each place is first turned into the model's
        // column number.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!grid->isColumnHidden(logical))
                shown << header->model()->headerData(logical, Qt::Horizontal).toString();
        }
        // Compares the whole list: a missing title, an extra visible column or two exchanged
        // columns all fail. The description is not among the eleven titles.
        QCOMPARE(shown, titles);
    }

    // A product with only name, status and category: empty subcategories and
    // description, numbers 0, today's date; listed first in the view.
    void newProductWithRequiredFieldsOnly()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // An older product is needed for the order check at the end; with a single row, the new
        // product would be first in any order.
        addProduct(f.data(), "旧产品");
        Modal::next([](QWidget *dlg) {
            // The dialog has filled in the date before anything is typed. It is 2024-03-05 because
            // init set the clock to that day.
            QCOMPARE(field<QLineEdit>(dlg, "o8")->text(), QString("2024-03-05"));
            fillRequired(dlg, "打印机");
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());

        // Reads the row with a query of its own, so the values are those in the table and not
        // those the record set may hold.
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("select o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11 from vtv4 where o1='打印机'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QString("软件"));
        QCOMPARE(q.value(2).toString(), QString(""));
        QCOMPARE(q.value(3).toString(), QString(""));
        // Position c holds field o(c+1), so 4, 5, 6 and 9 are o5, o6, o7 and o10: the three prices
        // and the stock.
        for (int c : {4, 5, 6, 9}) {
            QCOMPARE(q.value(c).toLongLong(), 0LL);
            // toLongLong also gives 0 for a text such as "0" or "abc", so the comparison alone
            // would not show that a number was stored.
            QVERIFY(TestDb::isWholeNumber(q.value(c)));
        }
        QCOMPARE(q.value(7).toString(), QString("2024-03-05"));
        QCOMPARE(q.value(8).toString(), QString(""));
        QCOMPARE(q.value(10).toString(), QString("新品"));
        QCOMPARE(f.data()->vtv4_all->value(0, "o1").toString(), QString("打印机"));
        // The form still exists after it is closed, and the same object is shown again next time.
        // That is why a test below checks what it resets.
        QVERIFY(f.forms().new_chanpin()->isHidden());
    }

    void requiredFieldWarnings_data()
    {
        // Each row names the one required field that is left out while the other two are filled.
        QTest::addColumn<QString>("missing");
        QTest::newRow("名称") << "o1";
        QTest::newRow("状态") << "o11";
        QTest::newRow("大类") << "o2";
    }
    void requiredFieldWarnings()
    {
        QFETCH(QString, missing);
        AppFixture f;
        QVERIFY(f.isValid());
        // The handler gets its own copy of the field name and fills only the fields that are not
        // missing.
        Modal::next([missing](QWidget *dlg) {
            if (missing != "o1")
                typeText(field<QLineEdit>(dlg, "o1"), QString("扫描仪"));
            if (missing != "o11")
                QVERIFY(pick(field<QComboBox>(dlg, "o11"), "新品"));
            if (missing != "o2")
                QVERIFY(pick(field<QComboBox>(dlg, "o2"), "软件"));
            // The warning opens while the click on the next line is still being handled, so its
            // answer must already be queued.
            Modal::expectMessage();
            Modal::clickButton(dlg, "确 定");
            // The dialog stays open with what was typed.
            QVERIFY(dlg->isVisible());
            if (missing != "o1")
                QCOMPARE(field<QLineEdit>(dlg, "o1")->text(), QString("扫描仪"));
            // The refused dialog is still open. Without this the click on 新 增 would not return.
            Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());
        // All three rows expect the same single text, since the warning does not name the missing
        // field.
        QCOMPARE(Modal::takeMessages(), QStringList{"请将标有*号项填写完整"});
        QCOMPARE(productCount(f.data()), 0);
    }

    // Everything starts afresh on the next showing except the status.
    void newProductResetsAllButStatus()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Gives a value to fields of each sort, required and optional, so the second showing has
        // something to reset.
        Modal::next([](QWidget *dlg) {
            fillRequired(dlg, "路由器");
            QVERIFY(pick(field<QComboBox>(dlg, "o3"), "专业型"));
            retype(field<QLineEdit>(dlg, "o10"), "12");
            retype(field<QLineEdit>(dlg, "o7"), "990");
            typeText(field<QPlainTextEdit>(dlg, "o9"), QString("备注"));
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        // The day changes between the two showings. A date kept from the first one would read
        // 2024-03-05 instead of the expected 2024-03-06.
        Clock::setNow(QDateTime(Today.addDays(1), QTime(8, 0)));
        Modal::next([](QWidget *dlg) {
            QCOMPARE(field<QComboBox>(dlg, "o11")->currentText(), QString("新品"));
            // Index -1 means that no entry is chosen, which differs from the first entry being
            // chosen.
            for (const char *name : {"o2", "o3", "o4"})
                QCOMPARE(field<QComboBox>(dlg, name)->currentIndex(), -1);
            QCOMPARE(field<QLineEdit>(dlg, "o1")->text(), QString());
            for (const char *name : {"o5", "o6", "o7", "o10"})
                QCOMPARE(field<QLineEdit>(dlg, name)->text(), QString("0"));
            QCOMPARE(field<QPlainTextEdit>(dlg, "o9")->toPlainText(), QString());
            QCOMPARE(field<QLineEdit>(dlg, "o8")->text(), QString("2024-03-06"));
            Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());
        // The second dialog was cancelled, so only the first product counts. The values read next
        // show that the reset did not touch what was saved.
        QCOMPARE(productCount(f.data()), 1);
        QCOMPARE(scalar(f.data()->Con_data(), "select o10 from vtv4").toLongLong(), 12LL);
        QCOMPARE(scalar(f.data()->Con_data(), "select o7 from vtv4").toLongLong(), 990LL);
        QCOMPARE(scalar(f.data()->Con_data(), "select o9 from vtv4").toString(), QString("备注"));
    }

    void numberFieldBeepsAndFallsBackToZero()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::next([&f](QWidget *dlg) {
            auto *cost = field<QLineEdit>(dlg, "o5");
            retype(cost, "15");
            // Drops the sounds made so far, so that the list compared below holds only those of
            // the two refused keys.
            f.sounds.clear();
            typeText(cost, QString("a-"));
            QCOMPARE(cost->text(), QString("15"));
            QCOMPARE(f.sounds, (QStringList{"beep:880:100", "beep:880:100"}));
            // The first Backspace leaves "1". The second would leave nothing, and the field shows
            // "0" instead.
            QTest::keyClick(cost, Qt::Key_Backspace);
            QTest::keyClick(cost, Qt::Key_Backspace);
            QCOMPARE(cost->text(), QString("0"));
            // A space in the description is dropped; other characters stay.
            auto *description = field<QPlainTextEdit>(dlg, "o9");
            typeText(description, QString("a b"));
            QCOMPARE(description->toPlainText(), QString("ab"));
            Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());
    }

    // Whole numbers up to the largest 64-bit value are stored exactly;
    // anything larger is refused with a message and nothing is stored.
    void largeNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value, and the next row is
        // the first number that no longer fits. The last row, 4294967296, is 2^32 and would become
        // 0 if it were cut to 32 bits.
        QTest::newRow("cost largest") << "o5" << "9223372036854775807" << true;
        QTest::newRow("cost one more") << "o5" << "9223372036854775808" << false;
        QTest::newRow("cost 20 digits") << "o5" << "99999999999999999999" << false;
        QTest::newRow("stock too large") << "o10" << "123456789012345678901234" << false;
        QTest::newRow("standard price large") << "o7" << "4294967296" << true;
    }
    void largeNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::next([=](QWidget *dlg) {
            fillRequired(dlg, "服务器");
            // The fetched variable named field hides the helper of the same name, so the helper
            // needs its namespace here.
            retype(Driving::field<QLineEdit>(dlg, field), typed);
            if (!stored)
                Modal::expectMessage();
            Modal::clickButton(dlg, "确 定");
            // A refused number leaves the dialog open, and it has to be cancelled before the outer
            // click can return.
            if (!stored) {
                QVERIFY(dlg->isVisible());
                Modal::clickButton(dlg, "取 消");
            }
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());
        if (stored) {
            // The field's object name is also the column's name, so the data row serves both the
            // dialog and the query.
            QCOMPARE(scalar(f.data()->Con_data(), "select " + field + " from vtv4").toLongLong(), typed.toLongLong());
        } else {
            const QStringList messages = Modal::takeMessages();
            QCOMPARE(messages.size(), 1);
            // The message has to tell the user the largest number that is accepted.
            QVERIFY2(messages[0].contains("9223372036854775807"), qPrintable(messages[0]));
            QCOMPARE(productCount(f.data()), 0);
        }
    }

    void editSavesThroughCheckMark()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "键盘");
        Modal::next([](QWidget *dlg) {
            // The handler receives a plain QWidget. The cast is not checked at run time and holds
            // because 修 改 opens this dialog.
            auto *edit = static_cast<Tedit_chanpin *>(dlg);
            QToolButton *save = edit->navigator()->button(RecordNavigator::Post);
            QCOMPARE(field<QLineEdit>(dlg, "o1")->text(), QString("键盘"));
            QCOMPARE(field<QComboBox>(dlg, "o11")->currentText(), QString("正常销售"));
            // Saving is offered only after a change; the same button is checked again once three
            // fields have been edited.
            QVERIFY(!save->isEnabled());
            // Typed without clearing the field first, so the text is added at the end and 键盘
            // becomes 键盘2.
            typeText(field<QLineEdit>(dlg, "o1"), QString("2"));
            // 8000000000 is above the 32-bit limit of 4294967295, so the price must stay a 64-bit
            // number on its way to the table.
            retype(field<QLineEdit>(dlg, "o6"), "8000000000");
            QVERIFY(pick(field<QComboBox>(dlg, "o2"), "服务"));
            QVERIFY(save->isEnabled());
            save->click();
        });
        toolButton(f.main()->Frame_chanpin1(), "修 改")->click();
        QVERIFY(Modal::allAnswered());
        QVERIFY(f.forms().edit_chanpin()->isHidden());
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("select o1, o2, o6, o8 from vtv4"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("键盘2"));
        QCOMPARE(q.value(1).toString(), QString("服务"));
        QCOMPARE(q.value(2).toLongLong(), 8000000000LL);
        QVERIFY(TestDb::isWholeNumber(q.value(2)));
        // Editing keeps the stored creation date; it is not replaced by the clock's 2024-03-05.
        QCOMPARE(q.value(3).toString(), QString("2024-01-02"));
    }

    // 取 消 and the close box drop what was typed.
    void editCancelAndCloseBoxDiscard_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取 消") << false;
        QTest::newRow("close box") << true;
    }
    void editCancelAndCloseBoxDiscard()
    {
        QFETCH(bool, closeBox);
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "鼠标");
        // Changes one text field and one number field, so that both kinds have something to
        // discard.
        Modal::next([closeBox](QWidget *dlg) {
            typeText(field<QLineEdit>(dlg, "o1"), QString("垫"));
            retype(field<QLineEdit>(dlg, "o5"), "1");
            if (closeBox)
                dlg->close();
            else
                Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_chanpin1(), "修 改")->click();
        QVERIFY(Modal::allAnswered());
        RecordSet *products = f.data()->vtv4_all;
        // The record set must have left editing and show the old values again, not merely leave
        // the table unchanged.
        QVERIFY(!products->isEditing());
        QCOMPARE(products->text("o1"), QString("鼠标"));
        QCOMPARE(products->value("o5").toLongLong(), 100LL);
        QCOMPARE(scalar(f.data()->Con_data(), "select o1 || o5 from vtv4").toString(), QString("鼠标100"));
        // The hidden form's own field is back at the old name too, so the dropped 鼠标垫 does not
        // show up at the next opening.
        QCOMPARE(field<QLineEdit>(f.forms().edit_chanpin(), "o1")->text(), QString("鼠标"));
    }

    void editRefusesNumbersThatDoNotFit()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "显示器");
        Modal::next([](QWidget *dlg) {
            auto *edit = static_cast<Tedit_chanpin *>(dlg);
            // Twenty digits, more than a 64-bit number can hold.
            retype(field<QLineEdit>(dlg, "o7"), "99999999999999999999");
            Modal::expectMessage();
            edit->navigator()->button(RecordNavigator::Post)->click();
            QVERIFY(dlg->isVisible());
            // Stock takes any key; letters are refused when saving.
            retype(field<QLineEdit>(dlg, "o7"), "5");
            // The price was set to a valid 5 just before, so the second refusal can only be about
            // the stock.
            retype(field<QLineEdit>(dlg, "o10"), "abc");
            Modal::expectMessage();
            edit->navigator()->button(RecordNavigator::Post)->click();
            QVERIFY(dlg->isVisible());
            Modal::clickButton(dlg, "取 消");
        });
        toolButton(f.main()->Frame_chanpin1(), "修 改")->click();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 2);
        // Each message starts with the title of the field at fault, which also proves the order of
        // the two refusals.
        QVERIFY(messages[0].startsWith("销售标准价"));
        QVERIFY(messages[1].startsWith("库存量"));
        // The valid 5 was never saved either: a refused save followed by 取 消 leaves the 150 and 7
        // from addProduct.
        QCOMPARE(scalar(f.data()->Con_data(), "select o7 from vtv4").toLongLong(), 150LL);
        QCOMPARE(scalar(f.data()->Con_data(), "select o10 from vtv4").toLongLong(), 7LL);
    }

    void doubleClickShowsDetails()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "投影仪");
        RecordGrid *grid = f.main()->Frame_chanpin1()->recordGrids().value(0);
        QStringList shown;
        Modal::next([&shown](QWidget *dlg) {
            auto *over = static_cast<Tover_chanpin *>(dlg);
            // The fields are read in the order of the expected list below, which ends with the
            // prices and the description.
            for (const char *c : {"o1", "o11", "o2", "o3", "o4", "o8", "o10", "o5", "o6", "o7", "o9"})
                shown << over->shownText(c);
            dlg->close();
        });
        // Sends the grid's signal directly, with no mouse event, for the first row. It returns
        // after the handler has closed the dialog.
        emit grid->doubleClicked(grid->model()->index(0, 1));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, (QStringList{"投影仪", "正常销售", "硬件", "标准型", "单机版", "2024-01-02", "7", "100",
                                     "120", "150", "说明"}));
    }

    void emptyCatalogueGuards_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("修 改") << "修 改";
        QTest::newRow("删 除") << "删 除";
        QTest::newRow("搜 索") << "搜 索";
        QTest::newRow("报 表") << "报 表";
    }
    void emptyCatalogueGuards()
    {
        QFETCH(QString, button);
        AppFixture f;
        QVERIFY(f.isValid());
        // The fixture has no products, so each of the four buttons must answer with the message
        // and open nothing else.
        Modal::expectMessage();
        toolButton(f.main()->Frame_chanpin1(), button)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建产品信息"});
        // Matters for the 删 除 row, where the panel would otherwise appear with nothing to delete.
        QVERIFY(f.main()->Frame_chanpin1()->deletePanel()->isHidden());
        // A double click on the empty grid does nothing.
        RecordGrid *grid = f.main()->Frame_chanpin1()->recordGrids().value(0);
        emit grid->doubleClicked(QModelIndex());
        QVERIFY(Modal::allAnswered());
    }

    // Deleting a product removes its row only; analyses keep its name.
    void deleteLeavesAnalysesUnchanged()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "耳机");
        addProduct(f.data(), "音箱");
        // The analysis holds the product's name as text in h2, together with its own numbers, so
        // it can outlive the product.
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into vtv2 (h1,h2,h4,h5,h6,h9) values ('1','音箱',2,3,6,'初步接洽')"));
        QVERIFY(f.data()->vtv4_all->setCurrentRow(0));  // 音箱, newest first
        TFrame_chanpin *view = f.main()->Frame_chanpin1();
        toolButton(view, "删 除")->click();
        DeletePanel *panel = view->deletePanel();
        QVERIFY(!panel->isHidden());
        // While the panel is open, the view's other buttons, the main window's button and the menu
        // are disabled. They must all work again once it closes.
        QVERIFY(!toolButton(view, "新 增")->isEnabled());
        QVERIFY(!f.main()->BitBtn1->isEnabled());
        QVERIFY(!f.main()->menuBar()->actions().first()->isEnabled());
        Modal::expectMessage();
        panel->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"产品已被成功删除！"});
        QVERIFY(panel->isHidden());
        QVERIFY(toolButton(view, "新 增")->isEnabled());
        QVERIFY(f.main()->BitBtn1->isEnabled());
        QCOMPARE(TestDb::joined(f.data()->Con_data(), "select o1 from vtv4"), QString("耳机"));
        // The fields are joined into one text: 音箱, 2, 3, 6 and the stage give 音箱236初步接洽.
        QCOMPARE(scalar(f.data()->Con_data(), "select h2 || h4 || h5 || h6 || h9 from vtv2").toString(),
                 QString("音箱236初步接洽"));
        // The deleted row was the current one, so the record set must have moved to the product
        // that is left.
        QCOMPARE(f.data()->vtv4_all->text("o1"), QString("耳机"));
    }

    void deleteCancelKeepsEverything()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "硬盘");
        TFrame_chanpin *view = f.main()->Frame_chanpin1();
        toolButton(view, "删 除")->click();
        QCOMPARE(view->deletePanel()->cancelButton()->text(), QString("取消"));
        // Cancelling asks nothing, so no answer is queued, and the disabled commands come back
        // just as after a deletion.
        view->deletePanel()->cancelButton()->click();
        QVERIFY(view->deletePanel()->isHidden());
        QVERIFY(toolButton(view, "删 除")->isEnabled());
        QVERIFY(f.main()->menuBar()->actions().first()->isEnabled());
        QCOMPARE(productCount(f.data()), 1);
    }

    void refreshBringsBackEveryProductAndHelpStartsHelp()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addProduct(f.data(), "甲");
        addProduct(f.data(), "乙");
        // Narrows the record set to one of the two products, as a search would. 刷 新 must then
        // bring back the full list and not repeat this statement.
        f.data()->vtv4_all->rerun("select * from vtv4 where o1=:a", {{":a", "甲"}});
        toolButton(f.main()->Frame_chanpin1(), "刷 新")->click();
        QCOMPARE(f.data()->vtv4_all->loadedRows(), 2);
        QCOMPARE(f.data()->vtv4_all->value(0, "o1").toString(), QString("乙"));
        toolButton(f.main()->Frame_chanpin1(), "帮 助")->click();
        // The fixture records what would be started, so the test reads a line of text and no help
        // program has to run.
        QCOMPARE(f.shell, QStringList{"start:Update/Update"});
    }
};

// Makes a QApplication, which the widgets need, before the tests run.
QTEST_MAIN(ProductsTest)
#include "tst_products.moc"
