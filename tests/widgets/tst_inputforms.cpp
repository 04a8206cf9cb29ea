// The typing rules of the record dialogs hold whatever way the user puts
// text in: typed, pasted with Ctrl+V or the context menu, dropped, or
// committed by an input method. What the dialog stores is what the rules let
// in, and never a control character from a one-line field.

#include "../customers/CustomerTestData.h"
#include "../products/Driving.h"
#include "AppFixture.h"
#include "Modal.h"
#include "WaysIn.h"
#include "activities/Tnew_beiwang.h"
#include "app/Ta_main.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "core/Sound.h"
#include "customers/Tedit_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "employees/TFrame_worker.h"
#include "products/TFrame_chanpin.h"
#include "widgets/RecordNavigator.h"

#include <QPlainTextEdit>
#include <QtTest>

// Lets the test tables carry a WayIn, since QTest passes column values through QMetaType.
Q_DECLARE_METATYPE(WayIn)

using namespace CustomerTestData;
using Driving::pick;

namespace {

// `text` into the field named `name` of `dlg`, at its end.
void enter(QWidget *dlg, const char *name, WayIn way, const QString &text)
{
    QWidget *field = dlg->findChild<QWidget *>(QString::fromLatin1(name));
    // Stops before a null field is used. The macro returns from this helper only, so the steps
    // that follow in the dialog still run.
    QVERIFY2(field, name);
    enterText(field, way, text);
}

// Chooses entry `row` of a pick-only drop-down with the keyboard.
void choose(QComboBox *box, int row)
{
    // Home goes to the first entry and each Down one further, so the result does not depend on
    // what was chosen before. Row 0 needs no Down.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Gives a test one row for each way in, so every dialog below is filled once per way with the same
// text and must store the same result.
void addWays()
{
    QTest::addColumn<WayIn>("way");
    for (WayIn way : allWaysIn())
        QTest::addRow("%s", qPrintable(wayInName(way))) << way;
}

// A field whose limit lies between 13 and 19 stores the whole number only if the refused
// separators do not count towards it.
const QString Phone = QStringLiteral("+86 (010) 8888-6666");  // 19 characters, 13 digits
const QString PhoneDigits = QStringLiteral("8601088886666");

} // namespace

class InputFormsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after failed rows too, so nothing set up for one dialog is carried into the next test.
    void cleanup() { Modal::reset(); }

    void newCustomer_data() { addWays(); }
    void newCustomer()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        insertCompany(f.data(), "天和");
        // Handed over before exec(), which does not return until the dialog is closed. The same
        // order holds in all the tests below.
        Modal::next([way](QWidget *dlg) {
            Modal::clickButton(dlg, "补充信息...");
            enter(dlg, "a1", way, QString::fromUtf8("张 三\t3丰\x01"));
            enter(dlg, "a3", way, Phone);
            enter(dlg, "a2", way, QString::fromUtf8("Tom\tLee Jr\x1b"));
            enter(dlg, "a12", way, QString::fromUtf8("\t博士\x01"));
            enter(dlg, "a15", way, QString::fromUtf8("北京\t路 1号\x7f"));
            enter(dlg, "a17", way, QString::fromUtf8("很 好\t客户\n第二行\x01"));
            // The first entry is the company inserted above, and the stored row is looked up by
            // its name.
            choose(dlg->findChild<QComboBox *>("a18"), 0);
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        const auto stored = row(f.data(), "atc1", "a18='天和'");
        // The space, the tab, the digit 3 and the control character go, and the three letters
        // close up in their order.
        QCOMPARE(stored.value("a1"), QString::fromUtf8("张三丰"));
        QCOMPARE(stored.value("a3"), PhoneDigits);
        QCOMPARE(stored.value("a2"), QString("TomLeeJr"));
        // The field already held 先生, and enter() adds at the end, so the typed title follows it.
        QCOMPARE(stored.value("a12"), QString::fromUtf8("先生博士"));
        QCOMPARE(stored.value("a15"), QString::fromUtf8("北京路1号"));
        // A multi-line field: spaces, tab and control character go, but the line break stays.
        QCOMPARE(stored.value("a17"), QString::fromUtf8("很好客户\n第二行"));
    }

    void editCustomer_data() { addWays(); }
    // The same rules on a record that already has values. Each text goes behind the stored one, so
    // the results show the old value untouched and the accepted characters after it.
    void editCustomer()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QString aid = insertCustomer(f.data(), "甲", insertCompany(f.data(), "天和"));
        Modal::next([way](QWidget *dlg) {
            enter(dlg, "a3", way, QString::fromUtf8("-99 x"));
            enter(dlg, "a2", way, QString::fromUtf8(" Jr\t"));
            enter(dlg, "a12", way, QString::fromUtf8("\x01"));
            enter(dlg, "a17", way, QString::fromUtf8("\t新 \x01"));
            // This dialog is saved with the Post button of its navigator, which the cast makes
            // reachable.
            static_cast<Tedit_lianxiren *>(dlg)->saveNavigator()->button(RecordNavigator::Post)->click();
        });
        f.forms().edit_lianxiren()->exec();
        QVERIFY(Modal::allAnswered());
        const auto stored = row(f.data(), "atc1", "aid=:k", {{":k", aid}});
        // The stored 5551000 gains only the two nines of "-99 x".
        QCOMPARE(stored.value("a3"), QString("555100099"));
        QCOMPARE(stored.value("a2"), QString("EngJr"));
        // Input that is refused completely leaves the stored value as it was.
        QCOMPARE(stored.value("a12"), QString::fromUtf8("女士"));
        QCOMPARE(stored.value("a17"), QString::fromUtf8("描述新"));
    }

    void newCompany_data() { addWays(); }
    void newCompany()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Modal::next([way](QWidget *dlg) {
            enter(dlg, "c1", way, QString::fromUtf8("星河\t公司 \x01"));
            enter(dlg, "c11", way, Phone);
            enter(dlg, "c2", way, QString::fromUtf8("Xinghe-Tech 2\t"));
            enter(dlg, "c6", way, QString::fromUtf8("WWW.xinghe.CN"));
            enter(dlg, "c8", way, QString::fromUtf8("软件\t\x02"));
            enter(dlg, "c13", way, QString::fromUtf8("好 公司\t\n第二行\x01"));
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        // With exactly one company stored, the condition 1=1 below can only mean that one.
        QCOMPARE(count(f.data(), "select count(*) from atc2"), 1);
        const auto stored = row(f.data(), "atc2", "1=1");
        QCOMPARE(stored.value("c1"), QString::fromUtf8("星河公司"));
        QCOMPARE(stored.value("c11"), PhoneDigits);
        // Capitals are dropped, not turned into small letters: X, T, the space and the tab go from
        // "Xinghe-Tech 2", and the dash and the digit stay.
        QCOMPARE(stored.value("c2"), QString("inghe-ech2"));
        // This field takes the dot. WWW and CN vanish, and both dots remain.
        QCOMPARE(stored.value("c6"), QString(".xinghe."));
        QCOMPARE(stored.value("c8"), QString::fromUtf8("软件"));
        QCOMPARE(stored.value("c13"), QString::fromUtf8("好公司\n第二行"));
    }

    // The edit dialog has no typing rules, but takes no control character.
    void editCompany_data() { addWays(); }
    void editCompany()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        insertCompany(f.data(), "天和");
        Modal::next([way](QWidget *dlg) {
            enter(dlg, "c3", way, QString::fromUtf8("简\t称\x01"));
            enter(dlg, "c2", way, QString::fromUtf8("\tX y"));
            enter(dlg, "c13", way, QString::fromUtf8("描\t述 \x01"));
            static_cast<Tedit_gongsi *>(dlg)->saveNavigator()->button(RecordNavigator::Post)->click();
        });
        f.forms().edit_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        const auto stored = row(f.data(), "atc2", "c1='天和'");
        QCOMPARE(stored.value("c3"), QString::fromUtf8("简称"));
        // The capital and the space, which the dialog for a new company refuses in this field,
        // pass here. Only the tab is gone.
        QCOMPARE(stored.value("c2"), QString("engX y"));
        // The space at the end is stored too, so nothing trims the text on its way to the
        // database.
        QCOMPARE(stored.value("c13"), QString::fromUtf8("描述 "));
    }

    // The price fields beep on what they refuse: a beep per refused key, one
    // for a paste, drop or input-method text that brought refused characters.
    void newProduct_data() { addWays(); }
    void newProduct()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Modal::next([way, &f](QWidget *dlg) {
            enter(dlg, "o1", way, QString::fromUtf8("扫描\t仪\x01"));
            // Forgets whatever was heard up to now, so that the comparison below counts the price
            // field alone. The fixture is captured by reference for this and outlives the dialog.
            f.sounds.clear();
            enter(dlg, "o5", way, QString::fromUtf8("1,234 元"));
            // Refused are the comma, the space and 元: three beeps when typed key by key, one when
            // the text comes in as a whole.
            QCOMPARE(f.sounds, QStringList(way == WayIn::Typed ? 3 : 1, "beep:880:100"));
            enter(dlg, "o9", way, QString::fromUtf8("说 明\t\x01"));
            QVERIFY(pick(dlg->findChild<QComboBox *>("o11"), QString::fromUtf8("新品")));
            QVERIFY(pick(dlg->findChild<QComboBox *>("o2"), QString::fromUtf8("软件")));
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_chanpin1(), "新 增")->click();
        QVERIFY(Modal::allAnswered());
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("select o1, o5, o9 from vtv4"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromUtf8("扫描仪"));
        // Read as a number: the thousands comma was refused, so 1,234 arrives as 1234.
        QCOMPARE(q.value(1).toLongLong(), 1234LL);
        QCOMPARE(q.value(2).toString(), QString::fromUtf8("说明"));
    }

    void newEmployee_data() { addWays(); }
    // Covers fields that take more than digits or letters: the number keeps its final X, and the
    // mail address keeps its @ and dot but loses the space.
    void newEmployee()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Modal::next([way](QWidget *dlg) {
            enter(dlg, "u1", way, QString::fromUtf8("王\t五\x01"));
            enter(dlg, "u8", way, QString::fromUtf8("11010119900101123X\t"));
            enter(dlg, "u20", way, QString::fromUtf8("\x01"));
            enter(dlg, "u22", way, QString::fromUtf8("wang wu@x.cn\t"));
            enter(dlg, "u21", way, QString::fromUtf8("备注\t一\n二\x01"));
            QVERIFY(pick(dlg->findChild<QComboBox *>("u19"), QString::fromUtf8("正式")));
            Modal::clickButton(dlg, "确 定");
        });
        toolButton(f.main()->Frame_worker1(), "新员工")->click();
        QVERIFY(Modal::allAnswered());
        const auto stored = row(f.data(), "utm1", "1=1");
        QCOMPARE(stored.value("u1"), QString::fromUtf8("王五"));
        QCOMPARE(stored.value("u8"), QString("11010119900101123X"));
        // The preset value survives, since the control character entered after it is refused.
        QCOMPARE(stored.value("u20"), QString::fromUtf8("男"));
        QCOMPARE(stored.value("u22"), QString("wangwu@x.cn"));
        QCOMPARE(stored.value("u21"), QString::fromUtf8("备注一\n二"));
    }

    void newMemo_data() { addWays(); }
    void newMemo()
    {
        QFETCH(WayIn, way);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        // Tells the form which customer the memo belongs to, before it is shown.
        f.forms().new_beiwang()->prepareCustomerMemo("7", QString::fromUtf8("张三"));
        Modal::next([way](QWidget *dlg) {
            enter(dlg, "memoText", way, QString::fromUtf8("下周 一\t回电\x01话\r\n好"));
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_beiwang()->exec();
        QVERIFY(Modal::allAnswered());
        // The carriage return and line feed together become one line break. The control character
        // inside the word goes without splitting it.
        QCOMPARE(row(f.data(), "vtv3", "1=1").value("j4"), QString::fromUtf8("下周一回电话\n好"));
    }
};

QTEST_MAIN(InputFormsTest)
#include "tst_inputforms.moc"
