// The company view: the company list, the details of the current company,
// its memos and customers, and the delete panels.
#include "AppFixture.h"
#include "TestDb.h"
#include "Buttons.h"
#include "Modal.h"
#include "TypeText.h"
#include "app/Ta_main.h"
#include "companies/TFrame_fenzu.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

TFrame_fenzu *view(AppFixture &f) { return f.main()->Frame_fenzu1(); }

// Brings the window to the state the mouse tests need. The size and the wait for exposure come
// first because clicks are aimed at real cell and tab positions. The companies are read again
// afterwards, so rows must be inserted before this call; the newest one is then current.
void showCompanyView(AppFixture &f)
{
    QVERIFY(Db::exec(f.data()->Con_data(), "update ptp1 set watts=:a", {{":a", "1"}}));
    // The update went past the record set, so it is reopened before the window is shown.
    f.data()->ptp1_all->reopen();
    f.main()->resize(1100, 760);
    f.main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main()));
    f.data()->atc2_all->rerun();
    f.main()->showView(Ta_main::View::Company);
}

// Returns the new cid as text, or an empty string if the insert fails. The rating is stored as
// given, which lets a test store "x", a value that is no rating.
QString insertCompany(TData_in *d, const QString &name, const QString &rating = "1")
{
    QSqlQuery q(d->Con_data());
    if (!Db::exec(q, "insert into atc2 (c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17) values "
                     "(:a,'eng','简','北京路1号','100085','www.x.cn','伙伴','打印机','IT','大','5551234','5552',"
                     "'老客户','010','021','8',:r)",
                  {{":a", name}, {":r", rating}}))
        return {};
    return q.lastInsertId().toString();
}

// a14 takes the company's cid and a18 its name, so a customer is tied to its company by both. The
// result is the customer's own id, which insertMemo needs as owner.
QString insertCustomer(TData_in *d, const QString &a1, const QString &cid, const QString &company)
{
    QSqlQuery q(d->Con_data());
    Db::exec(q, "insert into atc1 (a1,a2,a12,a13,a14,a18) values (:a,'Eng','先生','销售部',:c,:n)",
             {{":a", a1}, {":c", cid}, {":n", company}});
    return q.lastInsertId().toString();
}

// The kind decides which column takes the owner. Kind "1" is a customer memo, with the owner in j1
// and "0" in j7; kind "2" is a company memo, with the owner in j7 and "0" in j1.
void insertMemo(TData_in *d, const QString &kind, const QString &owner, const QString &text)
{
    Db::exec(d->Con_data(), "insert into vtv3 (j1,j2,j4,j5,j7) values (:c,'2008-11-30',:t,:k,:o)",
             {{":c", kind == "1" ? owner : QString("0")}, {":o", kind == "2" ? owner : QString("0")},
              {":t", text}, {":k", kind}});
}

// Values such as a cid are bound, not pasted into the SQL. A failed query gives -1 and so cannot
// be taken for no rows.
int count(TData_in *d, const QString &sql, const QVariantMap &bindings = {})
{
    QSqlQuery q(d->Con_data());
    return Db::exec(q, sql, bindings) && q.next() ? q.value(0).toInt() : -1;
}

// Loads the remaining rows first, because loadedRows() counts just those read so far. The values
// keep the order of the record set, so comparing them checks the sorting too.
QStringList columnOf(RecordSet *records, const QString &column)
{
    records->loadAll();
    QStringList values;
    for (int r = 0; r < records->loadedRows(); ++r)
        values << records->value(r, column).toString();
    return values;
}

// True needs each menu and BitBtn1 to be enabled; false says that at least one of them is
// disabled.
bool navigationEnabled(AppFixture &f)
{
    for (QAction *a : f.main()->menuBar()->actions()) {
        if (!a->isEnabled())
            return false;
    }
    return f.main()->BitBtn1->isEnabled();
}

// Selects the company row `row` with the mouse.
void clickCompany(AppFixture &f, int row)
{
    RecordGrid *grid = view(f)->grid();
    // visualRect gives the cell in viewport coordinates, so the click goes to the viewport and not
    // to the grid. The c1 column is used because it is visible; a hidden column has no area to
    // hit.
    const QModelIndex index = grid->model()->index(row, f.data()->atc2_all->column("c1"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Clicks the tab itself instead of setting the index, as a user would. The Tab value is used as
// the position, so the enum must keep the order of the tabs.
void openTab(AppFixture &f, TFrame_fenzu::Tab tab)
{
    auto *tabs = view(f)->findChild<QTabWidget *>("tabs");
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(tab)).center());
    QCOMPARE(view(f)->currentTab(), tab);
}

QString shown(AppFixture &f, const char *name)
{
    auto *label = view(f)->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Two companies; the older has two memos and two customers, each customer a memo.
struct Two {
    QString older, newer, customer1, customer2;
};
// The order of the inserts matters, since the lists show the newest first: the newer company lands
// in row 0 and the older in row 1, which is why tests click row 1 for 天和. In all there are two
// companies, three customers and five memos, and later counts depend on these numbers.
Two addTwo(TData_in *d)
{
    Two t;
    t.older = insertCompany(d, "天和", "3");
    t.newer = insertCompany(d, "远山", "5");
    t.customer1 = insertCustomer(d, "张三", t.older, "天和");
    t.customer2 = insertCustomer(d, "李四", t.older, "天和");
    insertCustomer(d, "王五", t.newer, "远山");
    insertMemo(d, "2", t.older, "天和备忘一");
    insertMemo(d, "2", t.older, "天和备忘二");
    insertMemo(d, "2", t.newer, "远山备忘");
    insertMemo(d, "1", t.customer1, "张三备忘");
    insertMemo(d, "1", t.customer2, "李四备忘");
    d->atc2_all->rerun();
    return t;
}

} // namespace

// Tests that aim the mouse at a cell or tab call showCompanyView first; those that use click() on
// a button can work without showing the window.
class CompanyViewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and data row, so unused answers do not carry over.
    void cleanup() { Modal::reset(); }

    void looksAsDesigned()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TFrame_fenzu *v = view(f);
        const QStringList captions{"新公司", "修 改", "删 除", "新备忘", "刷 新", "搜 索", "报 表", "帮助"};
        // Paired with captions by position; the empty text is the expected hint of 搜 索.
        const QStringList hints{"创建新公司", "修改选中公司的信息", "删除选中的公司", "添加备忘", "刷新数据", "",
                                "输出\\打印报表", "帮助手册及版本信息"};
        for (int i = 0; i < captions.size(); ++i) {
            QToolButton *b = toolButton(v, captions[i]);
            QVERIFY2(b, qPrintable(captions[i]));
            QCOMPARE(b->toolTip(), hints[i]);
        }
        auto *tabs = v->findChild<QTabWidget *>("tabs");
        QStringList tabCaptions;
        for (int i = 0; i < tabs->count(); ++i)
            tabCaptions << tabs->tabText(i);
        QCOMPARE(tabCaptions, (QStringList{"描述", "备忘", "现有客户", "信用"}));

        const struct {
            RecordGrid *grid;
            QStringList columns;
            bool titled;
        } grids[] = {
            {v->grid(), {"cid", "c1", "c2"}, false},
            {v->memoGrid(), {"j4", "j2"}, true},
            {v->customerGrid(), {"a1", "a12", "a2", "a13"}, false},
        };
        for (const auto &g : grids) {
            QStringList columns;
            RecordSet *rs = g.grid->recordSet();
            for (int c = 0; c < rs->columns().size(); ++c) {
                // Turns a position on screen into a column number, so the comparison covers the
                // visible order and not just which columns are hidden.
                const int logical = g.grid->horizontalHeader()->logicalIndex(c);
                if (!g.grid->isColumnHidden(logical))
                    columns << rs->columns()[logical];
            }
            QCOMPARE(columns, g.columns);
            QCOMPARE(g.grid->horizontalHeader()->isHidden(), !g.titled);
            QCOMPARE(g.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(g.grid->wheelStepping(), g.grid == v->grid());  // only the company list steps
        }
        auto *memoLook = qobject_cast<GridColumnLook *>(v->memoGrid()->itemDelegate());
        QCOMPARE(memoLook->title("j4"), QString("记录"));
        QCOMPARE(memoLook->title("j2"), QString("日期"));

        // The key column: white on green, centred.
        insertCompany(f.data(), "天和");
        f.data()->atc2_all->rerun();
        auto *look = qobject_cast<GridColumnLook *>(v->grid()->itemDelegate());
        QStyleOptionViewItem option;
        // Asking the delegate for its style option gives the colours and alignment without
        // painting anything.
        look->initStyleOption(&option, f.data()->atc2_all->index(0, f.data()->atc2_all->column("cid")));
        QCOMPARE(option.palette.color(QPalette::Text), QColor(Qt::white));
        // Any background with more green than red passes; the exact shade is not fixed.
        QCOMPARE(option.backgroundBrush.color().green() > option.backgroundBrush.color().red(), true);
        QVERIFY(option.displayAlignment & Qt::AlignHCenter);
        QCOMPARE(tabButton(v, TFrame_fenzu::Tab::Credit, "查 询")->text(), QString("查 询"));
    }

    void commandsNeedingACompanyRefuseWithoutOne_data()
    {
        QTest::addColumn<QString>("caption");
        // The caption serves both as the name of the row and as the button to press.
        for (const char *c : {"修 改", "搜 索", "报 表", "新备忘", "删 除"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void commandsNeedingACompanyRefuseWithoutOne()
    {
        QFETCH(QString, caption);
        AppFixture f;
        QVERIFY(f.isValid());
        // Announced before the click, because the click may not return until the message is
        // answered.
        Modal::expectMessage();
        toolButton(view(f), caption)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建公司信息"});
        // Matters for 删 除: without a company it must stop at the message and not open its panel.
        QVERIFY(!view(f)->deletePanel()->isOpen());
    }

    void unguardedCommands()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::next([](QWidget *dlg) {
            QCOMPARE(dlg->windowTitle(), QString("新建公司信息"));
            Modal::clickButton(dlg, "取消");
        });
        toolButton(view(f), "新公司")->click();
        toolButton(view(f), "帮助")->click();
        tabButton(view(f), TFrame_fenzu::Tab::Credit, "查 询")->click();
        QVERIFY(Modal::allAnswered());
        // f.shell lists in order what the view asked to be started or opened: first 帮助, then the
        // credit inquiry page from the settings. 新公司 adds nothing to it.
        QCOMPARE(f.shell, (QStringList{"start:Update/Update", "open:" + f.forms().settings->creditInquiryPage()}));
        // The memo tab's 删除 on an empty memo list does nothing at all.
        f.data()->vtv3_all->rerun();
        tabButton(view(f), TFrame_fenzu::Tab::Memos, "删除")->click();
        QVERIFY(!view(f)->memoDeletePanel()->isOpen());
        QVERIFY(Modal::allAnswered());
    }

    void detailsAndRatingFollowTheCurrentCompany()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const QString first = insertCompany(d, "天和", "3");
        const QString second = insertCompany(d, "远山", "5");
        // Inserted last, so this company is current at the start and the view begins with a rating
        // it cannot show.
        const QString odd = insertCompany(d, "怪", "x");
        showCompanyView(f);
        TFrame_fenzu *v = view(f);
        // Collects the numbers of the rating labels not hidden within the view. A list, not a
        // single number, also catches two labels showing at once.
        auto visibleRatings = [&] {
            QList<int> shownRatings;
            for (int n = 1; n <= 5; ++n) {
                if (v->findChild<QLabel *>(QStringLiteral("rating%1").arg(n))->isVisibleTo(v))
                    shownRatings << n;
            }
            return shownRatings;
        };
        QCOMPARE(d->atc2_all->text("cid"), odd);  // newest first; its rating is no rating
        QCOMPARE(visibleRatings(), QList<int>{});
        // Row 2 is the first company inserted: 怪 is in row 0 and 远山 in row 1.
        clickCompany(f, 2);
        QCOMPARE(shown(f, "heading"), QString("天和"));
        QCOMPARE(shown(f, "cid"), first);
        QCOMPARE(shown(f, "c2"), QString("eng"));
        // Put together from two columns, c14 "010" and c11 "5551234". The fax below joins c15, c12
        // and the extension c16 in the same way, and the address joins c4 and c5.
        QCOMPARE(shown(f, "switchboard"), QString("010-5551234"));
        QCOMPARE(shown(f, "fax"), QString("021-5552 转 8"));
        QCOMPARE(shown(f, "address"), QString("北京路1号,100085"));
        QCOMPARE(shown(f, "c8"), QString("打印机"));
        QCOMPARE(v->findChild<QPlainTextEdit *>("c13")->toPlainText(), QString("老客户"));
        QCOMPARE(visibleRatings(), QList<int>{3});
        clickCompany(f, 1);
        QCOMPARE(shown(f, "cid"), second);
        QCOMPARE(visibleRatings(), QList<int>{5});
        clickCompany(f, 0);  // "x" leaves the picture as it was
        QCOMPARE(shown(f, "heading"), QString("怪"));
        QCOMPARE(visibleRatings(), QList<int>{5});
        QCOMPARE(v->rating(), 5);
    }

    // Assistive technology reads each detail as its value, labelled by its
    // caption (or by the box around it).
    void detailsReadAsTheirValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("英文名称") << "c2" << "eng" << "英文名称:";
        QTest::newRow("简称") << "c3" << "简" << "简    称:";
        QTest::newRow("总机") << "switchboard" << "010-5551234" << "总    机:";
        QTest::newRow("地址") << "address" << "北京路1号,100085" << "地    址:";
        QTest::newRow("所属行业") << "c9" << "IT" << "所属行业:";
        QTest::newRow("销售规模") << "c10" << "大" << "销售规模:";
        // The value stays empty because the cid is not known until the company is inserted; the
        // test puts it in then.
        QTest::newRow("编号") << "cid" << "" << "编号";
    }
    void detailsReadAsTheirValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, caption);
        AppFixture f;
        QVERIFY(f.isValid());
        const QString cid = insertCompany(f.data(), "天和");
        showCompanyView(f);
        if (value.isEmpty())
            value = cid;
        auto *label = view(f)->findChild<QLabel *>(name);
        QVERIFY(label);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), value);
        QStringList labels;
        // The relations give the objects that label this one, and a detail may have several. It is
        // enough that the caption is among them; on failure those found are printed.
        for (const auto &relation : a->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains(caption), qPrintable(labels.join('|')));
    }

    void tabsReloadForTheCurrentCompanyAndFallBack()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Two t = addTwo(d);
        showCompanyView(f);
        TFrame_fenzu *v = view(f);
        // The newest company is current without a click, so the first memo tab must show its memo.
        QCOMPARE(d->atc2_all->text("cid"), t.newer);

        openTab(f, TFrame_fenzu::Tab::Memos);
        QCOMPARE(columnOf(d->vtv3_all, "j4"), QStringList{"远山备忘"});
        clickCompany(f, 1);  // another company: back to 描述
        QCOMPARE(v->currentTab(), TFrame_fenzu::Tab::Description);
        openTab(f, TFrame_fenzu::Tab::Memos);
        // The older company has two memos, and the one inserted last comes first.
        QCOMPARE(columnOf(d->vtv3_all, "j4"), (QStringList{"天和备忘二", "天和备忘一"}));
        QCOMPARE(v->memoGrid()->model()->rowCount(), 2);

        openTab(f, TFrame_fenzu::Tab::Customers);
        QCOMPARE(columnOf(d->atc1_all, "a1"), (QStringList{"李四", "张三"}));
        // Changing the company while 现有客户 is open must also lead back to 描述, not just when leaving
        // the memo tab.
        clickCompany(f, 0);
        QCOMPARE(v->currentTab(), TFrame_fenzu::Tab::Description);
        openTab(f, TFrame_fenzu::Tab::Customers);
        QCOMPARE(columnOf(d->atc1_all, "a1"), QStringList{"王五"});

        // 刷 新 reads every company again and shows 描述.
        openTab(f, TFrame_fenzu::Tab::Memos);
        d->atc2_all->rerun("select * from atc2 where cid=:a order by cid DESC", {{":a", t.older}});
        // The narrowed query leaves the older company alone in the list. The memo tab is opened
        // again so that the return to 描述 checked below is the work of 刷 新.
        openTab(f, TFrame_fenzu::Tab::Memos);
        toolButton(v, "刷 新")->click();
        QCOMPARE(columnOf(d->atc2_all, "cid"), (QStringList{t.newer, t.older}));
        QCOMPARE(v->currentTab(), TFrame_fenzu::Tab::Description);
    }

    void newCompanyMemoJoinsTheMemoTab()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Two t = addTwo(d);
        showCompanyView(f);
        openTab(f, TFrame_fenzu::Tab::Memos);
        QString company;
        // Starts as true so that the test fails if the dialog never opens.
        bool customerShown = true;
        Modal::next([&](QWidget *dlg) {
            company = dlg->findChild<QLabel *>("companyName")->text();
            customerShown = dlg->findChild<QLabel *>("customerName")->isVisible();
            typeText(dlg->findChild<QPlainTextEdit *>("memoText"), "memo1");
            Modal::clickButton(dlg, "确定");
        });
        tabButton(view(f), TFrame_fenzu::Tab::Memos, "新备忘")->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(company, QString("远山"));
        QVERIFY(!customerShown);
        QCOMPARE(columnOf(d->vtv3_all, "j4"), (QStringList{"memo1", "远山备忘"}));
        // The stored row must belong to the company alone: j5 is 2, j7 holds its cid and j1 is 0.
        QCOMPARE(count(d, "select count(*) from vtv3 where j4='memo1' and j5='2' and j7=:c and j1='0' and j6='备忘'",
                       {{":c", t.newer}}),
                 1);
    }

    void companyDeleteRemovesOnlyItsMemos()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Two t = addTwo(d);
        showCompanyView(f);
        // The older company is chosen because it has memos of its own and customers with memos, so
        // a delete that reaches too far would show.
        clickCompany(f, 1);
        QCOMPARE(d->atc2_all->text("cid"), t.older);
        TFrame_fenzu *v = view(f);
        DeletePanel *panel = v->deletePanel();
        toolButton(v, "删 除")->click();
        QVERIFY(panel->isOpen());
        // While the panel is open, the toolbar, the list and the navigation are disabled, so the
        // current company cannot change between the question and the delete.
        QVERIFY(!toolButton(v, "新公司")->isEnabled());
        QVERIFY(!v->grid()->isEnabled());
        QVERIFY(!navigationEnabled(f));
        QTest::mouseClick(f.main()->BitBtn1, Qt::LeftButton);  // does not react
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Company);

        Modal::expectMessage();
        panel->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"所属关系及相关信息已被成功删除！"});
        QVERIFY(!panel->isOpen());
        QVERIFY(navigationEnabled(f));
        QVERIFY(v->grid()->isEnabled());

        QCOMPARE(count(d, "select count(*) from atc2 where cid=:c", {{":c", t.older}}), 0);
        // Company memos are found by j7. The two customer memos have 0 there and must survive, as
        // must the memo of the other company.
        QCOMPARE(count(d, "select count(*) from vtv3 where j7=:c", {{":c", t.older}}), 0);
        QCOMPARE(count(d, "select count(*) from vtv3 where j5='1'"), 2);  // customer memos stay
        QCOMPARE(count(d, "select count(*) from vtv3 where j7=:c", {{":c", t.newer}}), 1);
        // Customers stay and keep both the cid and the name of the deleted company.
        QCOMPARE(count(d, "select count(*) from atc1 where a14=:c and a18='天和'", {{":c", t.older}}), 2);
        QCOMPARE(columnOf(d->atc2_all, "cid"), QStringList{t.newer});
    }

    void failedCompanyDeleteRemovesNothing_data()
    {
        QTest::addColumn<QString>("lockedTable");
        // One row makes the memos refuse deletion and the other the company. Together they show
        // that whichever delete fails, nothing of the other remains done.
        QTest::newRow("memos cannot go") << "vtv3";
        QTest::newRow("company cannot go") << "atc2";
    }
    void failedCompanyDeleteRemovesNothing()
    {
        QFETCH(QString, lockedTable);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Two t = addTwo(d);
        // From here on a delete in the chosen table fails with this text, which must appear in the
        // first message.
        QVERIFY(TestDb::refuseDeletes(d->Con_data(), lockedTable, "rows are locked"));
        showCompanyView(f);
        clickCompany(f, 1);
        toolButton(view(f), "删 除")->click();
        Modal::expectMessage();  // the database's reason
        Modal::expectMessage();  // nothing was deleted
        view(f)->deletePanel()->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].contains("rows are locked"), qPrintable(messages[0]));
        QCOMPARE(messages[1], QString("删除失败,公司及其备忘均未删除。"));
        QCOMPARE(count(d, "select count(*) from atc2"), 2);
        QCOMPARE(count(d, "select count(*) from vtv3"), 5);
        QCOMPARE(columnOf(d->atc2_all, "cid"), (QStringList{t.newer, t.older}));
        // The panel stays open after the failure, so navigation is still blocked until it is
        // cancelled.
        QVERIFY(view(f)->deletePanel()->isOpen());
        view(f)->deletePanel()->cancelButton()->click();
        QVERIFY(navigationEnabled(f));
    }

    void cancelledCompanyDeleteRemovesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addTwo(d);
        showCompanyView(f);
        toolButton(view(f), "删 除")->click();
        view(f)->deletePanel()->cancelButton()->click();
        QVERIFY(!view(f)->deletePanel()->isOpen());
        QVERIFY(navigationEnabled(f));
        QVERIFY(toolButton(view(f), "删 除")->isEnabled());
        QCOMPARE(count(d, "select count(*) from atc2"), 2);
        // The five memos are those of addTwo: three of companies and two of customers.
        QCOMPARE(count(d, "select count(*) from vtv3"), 5);
        QVERIFY(Modal::allAnswered());
    }

    void memoDeleteRemovesTheSelectedMemo()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Two t = addTwo(d);
        showCompanyView(f);
        clickCompany(f, 1);
        openTab(f, TFrame_fenzu::Tab::Memos);
        // The second row is chosen on purpose: a delete that took the first row would leave the
        // wrong memo behind.
        d->vtv3_all->setCurrentRow(1);  // 天和备忘一
        DeletePanel *panel = view(f)->memoDeletePanel();
        tabButton(view(f), TFrame_fenzu::Tab::Memos, "删除")->click();
        QVERIFY(panel->isOpen());
        QVERIFY(!navigationEnabled(f));
        // The panel of the memo tab blocks the toolbar of the whole view, not just its own tab.
        QVERIFY(!toolButton(view(f), "刷 新")->isEnabled());
        panel->navigator()->button(RecordNavigator::Delete)->click();
        QVERIFY(Modal::allAnswered());  // no message
        QVERIFY(!panel->isOpen());
        QVERIFY(navigationEnabled(f));
        QCOMPARE(columnOf(d->vtv3_all, "j4"), QStringList{"天和备忘二"});
        // One of five memos is gone, and the check below makes sure the company itself was not
        // deleted with it.
        QCOMPARE(count(d, "select count(*) from vtv3"), 4);
        QCOMPARE(count(d, "select count(*) from atc2 where cid=:c", {{":c", t.older}}), 1);
    }
};

QTEST_MAIN(CompanyViewTest)
#include "tst_companyview.moc"
