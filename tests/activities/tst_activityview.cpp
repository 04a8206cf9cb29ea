// The activity view: kind filter, refresh, delete panel, guards and look.
#include "ActivityData.h"
#include "AppFixture.h"
#include "Buttons.h"
#include "Modal.h"
#include "activities/TFrame_jihua.h"
#include "app/Ta_main.h"
#include "widgets/DeletePanel.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include "widgets/GridColumnLook.h"

#include <QtTest>

using namespace ActivityData;

namespace {

// Four activities: two visits, one communication, one plan.
void addFour(TData_in *data)
{
    // Added out of time order (7th, 9th, 8th, 10th of March), so the newest-first lists expected
    // in the tests cannot come from insertion order.
    addActivity(data, {.e3 = "2008-03-07 09:05", .e5 = "拜访"});
    addActivity(data, {.e3 = "2008-03-09 14:00", .e5 = "沟通"});
    addActivity(data, {.e3 = "2008-03-08 08:30", .e5 = "拜访"});
    addActivity(data, {.e3 = "2008-03-10 10:00", .e5 = "计划"});
    // The inserts reach the list only through a rerun. The refresh test relies on the same rule
    // when it adds a fifth activity and leaves the reload to the button.
    data->vtv1_all->rerun();
}

} // namespace

// Each test builds its own AppFixture and looks up the view, the record set and the main window
// through it, so activities added in one test are set up afresh in the next. The Modal queue is
// static and shared between tests. Tests queue an answer before the click that opens a window and
// afterwards check that every answer was used.
class ActivityViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test and every data row, also after a failed one, so an unused
    // answer cannot leak into the next test.
    void cleanup() { Modal::reset(); }

    void gridShowsItsColumnsWithTheirLook()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        QCOMPARE(view->recordGrids(), QList<RecordGrid *>{view->grid()});
        RecordGrid *grid = view->grid();
        RecordSet *vtv1 = f.data()->vtv1_all;
        QStringList titles;
        // Walks the header by visual position and maps each to its logical index, so the titles
        // are compared in the order the user sees, even if sections were moved.
        for (int visual = 0; visual < 10; ++visual)
            titles << grid->horizontalHeader()->model()->headerData(grid->horizontalHeader()->logicalIndex(visual), Qt::Horizontal).toString();
        // The two empty titles and the leading space in " 客户" are part of the expected look.
        QCOMPARE(titles, (QStringList{"编号", "状态", "活动类型", "日期时间", "", " 客户", "", "目标", "持续时间", "优先级"}));
        QCOMPARE(grid->model()->index(0, vtv1->column("e3")).data().toString(), QString("2008-03-10 10:00"));
        auto *look = qobject_cast<GridColumnLook *>(grid->itemDelegate());
        QVERIFY(look);
        // Asks the delegate for the style it would paint with, without painting anything. Row 1 is
        // the activity of 2008-03-09 14:00, the second newest.
        auto cell = [&](const char *column) {
            QStyleOptionViewItem option;
            option.initFrom(grid);
            look->initStyleOption(&option, grid->model()->index(1, vtv1->column(column)));
            return option;
        };
        QCOMPARE(cell("e5").palette.color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(cell("e15").backgroundBrush.color(), QColor(243, 243, 243));
        QVERIFY(cell("e11").font.bold());
    }

    void kindFilterNarrowsAndAllRestores()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        RecordSet *vtv1 = f.data()->vtv1_all;
        QCOMPARE(view->kindFilter()->currentText(), QString("全部"));

        view->kindFilter()->setCurrentText("拜访");
        QCOMPARE(columnOf(vtv1, "e3"), (QStringList{"2008-03-08 08:30", "2008-03-07 09:05"}));
        QCOMPARE(columnOf(vtv1, "e5"), (QStringList{"拜访", "拜访"}));

        // Half-typed text changes nothing.
        const QString held = vtv1->statement();
        // "拜" is only the start of "拜访". The unchanged statement shows that no new filter was
        // built, and the two rows show that the earlier result is still loaded.
        view->kindFilter()->setCurrentText("拜");
        QCOMPARE(vtv1->statement(), held);
        QCOMPARE(vtv1->loadedRows(), 2);

        view->kindFilter()->setCurrentText("全部");
        QCOMPARE(columnOf(vtv1, "e3"),
                 (QStringList{"2008-03-10 10:00", "2008-03-09 14:00", "2008-03-08 08:30", "2008-03-07 09:05"}));
    }

    void refreshShowsEverythingAndTheFilterKeepsItsText()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        view->kindFilter()->setCurrentText("计划");
        QCOMPARE(f.data()->vtv1_all->loadedRows(), 1);
        // Goes into the table while the filter still holds the list at one row. Reaching five rows
        // therefore takes both a reload and the removal of the filter.
        addActivity(f.data(), {.e3 = "2008-04-01 08:00"});
        QTest::mouseClick(toolButton(view, "刷 新"), Qt::LeftButton);
        QCOMPARE(columnOf(f.data()->vtv1_all, "e3").size(), 5);
        // After a refresh the filter text and the list disagree on purpose: the box still reads
        // "计划" while the standard statement loads all kinds.
        QCOMPARE(view->kindFilter()->currentText(), QString("计划"));
        QCOMPARE(f.data()->vtv1_all->statement(), f.data()->vtv1_all->standardStatement());
    }

    void emptyListIsGuarded_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("删 除") << "删 除";
        QTest::newRow("搜 索") << "搜 索";
        QTest::newRow("报 表") << "报 表";
    }
    void emptyListIsGuarded()
    {
        QFETCH(QString, button);
        AppFixture f;
        QVERIFY(f.isValid());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        // Must be queued before the click, because a modal message holds up the click until it is
        // answered.
        Modal::expectMessage();
        QTest::mouseClick(toolButton(view, button), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建销售活动"});
        QVERIFY(!view->deletePanel()->isOpen());
        // 结 束 on an empty list does nothing at all.
        QTest::mouseClick(toolButton(view, "结 束"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
    }

    void searchOpensTheSearchWindowAndHelpStartsTheHelpProgram()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        QString opened;
        // Closing the window ends its modal loop and lets the click return. The name is noted
        // first, while the window is certain to exist.
        Modal::next([&opened](QWidget *w) {
            opened = w->objectName();
            w->close();
        });
        QTest::mouseClick(toolButton(view, "搜 索"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(opened, QString("find_jihua"));
        // With activities the report asks for its output first.
        QString reportWindow;
        Modal::next([&reportWindow](QWidget *w) {
            reportWindow = w->metaObject()->className();
            static_cast<QDialog *>(w)->reject();
        });
        QTest::mouseClick(toolButton(view, "报 表"), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(reportWindow, QString("ReportOutputDialog"));
        QTest::mouseClick(toolButton(view, "帮 助"), Qt::LeftButton);
        // Exactly one entry after three clicks also shows that neither the search nor the report
        // started a program.
        QCOMPARE(f.shell.size(), 1);
        QVERIFY(f.shell[0].startsWith("start:Update/Update"));
    }

    void deletePanelDisablesTheRestUntilCancelled()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        showActivityView(f);
        TFrame_jihua *view = f.main()->Frame_jihua1();
        // This button only opens the panel. Nothing is deleted until the panel's own navigator is
        // used, which is why cancelling leaves all four rows in the table.
        QTest::mouseClick(toolButton(view, "删 除"), Qt::LeftButton);
        DeletePanel *panel = view->deletePanel();
        QVERIFY(panel->isOpen());
        QVERIFY(!toolButton(view, "结 束")->isEnabled());
        QVERIFY(!view->grid()->isEnabled());
        QVERIFY(!view->kindFilter()->isEnabled());
        QVERIFY(!f.main()->BitBtn1->isEnabled());
        for (QAction *menu : f.main()->menuBar()->actions())
            QVERIFY(!menu->isEnabled());

        QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
        QVERIFY(!panel->isOpen());
        QVERIFY(toolButton(view, "结 束")->isEnabled());
        QVERIFY(view->grid()->isEnabled());
        QVERIFY(f.main()->BitBtn1->isEnabled());
        for (QAction *menu : f.main()->menuBar()->actions())
            QVERIFY(menu->isEnabled());
        QCOMPARE(count(f.data(), "vtv1"), 4);
        QVERIFY(Modal::allAnswered());
    }

    void minusDeletesOnlyTheCurrentActivity()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        f.main()->showView(Ta_main::View::Activity);
        TFrame_jihua *view = f.main()->Frame_jihua1();
        RecordSet *vtv1 = f.data()->vtv1_all;
        // Rows count from 0 in newest-first order, so row 1 is the second activity added by
        // addFour. Picking a middle row shows that the current row is deleted, not simply the
        // first or last.
        QVERIFY(vtv1->setCurrentRow(1));  // 2008-03-09 14:00
        QTest::mouseClick(toolButton(view, "删 除"), Qt::LeftButton);
        Modal::expectMessage();
        QTest::mouseClick(view->deletePanel()->navigator()->button(RecordNavigator::Delete), Qt::LeftButton);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"销售活动已被成功删除！"});
        QVERIFY(!view->deletePanel()->isOpen());
        QVERIFY(toolButton(view, "删 除")->isEnabled());
        QVERIFY(f.main()->BitBtn1->isEnabled());
        // The loaded list and the table are checked separately, since a row could vanish from one
        // and remain in the other.
        QCOMPARE(columnOf(vtv1, "e3"), (QStringList{"2008-03-10 10:00", "2008-03-08 08:30", "2008-03-07 09:05"}));
        QCOMPARE(count(f.data(), "vtv1"), 3);
    }

    void navigatorStepsTheList()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addFour(f.data());
        TFrame_jihua *view = f.main()->Frame_jihua1();
        auto *navigator = view->findChild<RecordNavigator *>("navigator");
        QVERIFY(navigator);
        QCOMPARE(navigator->button(RecordNavigator::Last)->toolTip(), QString("最后"));
        // The step must move the record set and the grid together: the last of four rows is index
        // 3, the oldest activity.
        QTest::mouseClick(navigator->button(RecordNavigator::Last), Qt::LeftButton);
        QCOMPARE(f.data()->vtv1_all->text("e3"), QString("2008-03-07 09:05"));
        QCOMPARE(view->grid()->currentIndex().row(), 3);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it,
// below.
QTEST_MAIN(ActivityViewTest)
#include "tst_activityview.moc"
