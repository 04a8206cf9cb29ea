/*
 * Tests the typing rules on the fields themselves, without a dialog around them. A Field puts one
 * input widget under a KeyFilter rule into a small window, enterText() brings text in by one of
 * the ways a user has, and the test compares what the field kept. Beeps are collected in a list
 * through the Sound recorder, which is set once and serves all tests, so the list is emptied
 * before each one. The last test opens the whole program and looks for fields that were left
 * without a rule.
 */
#include "AppFixture.h"
#include "WaysIn.h"
#include "activities/TFrame_jihua.h"
#include "activities/Tfind_jihua.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "activities/Tover_sell.h"
#include "activities/Tring.h"
#include "analyses/TFrame_renwu.h"
#include "analyses/Tfind_fenxi.h"
#include "analyses/Tnew_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "app/Ta_about.h"
#include "app/Ta_gour.h"
#include "app/Ta_main.h"
#include "companies/TFrame_fenzu.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tfind_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "core/Sound.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "customers/Tedit_lianxiren.h"
#include "customers/Tfind_lianxiren.h"
#include "customers/Tnew_lianxiren.h"
#include "employees/TFrame_worker.h"
#include "employees/Tedit_worker.h"
#include "employees/Tfind_worker.h"
#include "employees/Tnew_user.h"
#include "employees/Tover_user.h"
#include "lookups/Tlist_baifang.h"
#include "lookups/Tlist_chanpin.h"
#include "lookups/Tlist_fenxi.h"
#include "lookups/Tlist_gongsi.h"
#include "lookups/Tlist_goutong.h"
#include "lookups/Tlist_jihua.h"
#include "lookups/Tlist_suoshu.h"
#include "lookups/Tlist_user.h"
#include "products/TFrame_chanpin.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "widgets/CharacterValidators.h"
#include "widgets/KeyFilter.h"
#include "widgets/NumberField.h"
#include "widgets/PlainTextField.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using KeyFilter::Rule;

Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(WayIn)

namespace {

// The first two kinds are both checked through a QLineEdit, the drop-down through the one inside
// it. The third has a widget of its own.
enum class Kind { Line, DropDown, MultiLine };

// A field of `kind` under `rule`, in a window of its own.
struct Field {
    // A maxLength of -1 means no limit. A drop-down ignores the value, and its rows in the table
    // pass -1.
    Field(Kind kind, Rule rule, int maxLength, bool beep = false)
    {
        window.resize(300, 200);
        auto *layout = new QVBoxLayout(&window);
        switch (kind) {
        case Kind::Line: {
            auto *edit = new QLineEdit(&window);
            // Set before the rule is installed. QLineEdit's own limit would cut a value shown with
            // setText(), but storedValueShowsWhole() expects such a value whole, so the limit has
            // to act on user input alone.
            if (maxLength >= 0)
                edit->setMaxLength(maxLength);
            KeyFilter::install(edit, rule, beep);
            line = edit;
            widget = edit;
            break;
        }
        case Kind::DropDown: {
            auto *box = new QComboBox(&window);
            // Has to come before the line edit is used: a drop-down that is not editable has none.
            box->setEditable(true);
            // Keeps Enter from adding the entered text to the list.
            box->setInsertPolicy(QComboBox::NoInsert);
            KeyFilter::install(box, rule, beep);
            line = box->lineEdit();
            widget = box;
            break;
        }
        case Kind::MultiLine: {
            auto *edit = new PlainTextField(&window);
            edit->setMaxLength(maxLength);
            KeyFilter::install(edit, rule, beep);
            plain = edit;
            widget = edit;
            break;
        }
        }
        layout->addWidget(widget);
        // Something else to move to, as in a dialog.
        layout->addWidget(new QLineEdit(&window));
        window.show();
        // The keys and drops of the tests are meant for a window on the screen. If it does not
        // appear in time, the macro fails the test but leaves only this constructor.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Exactly one of the two pointers is set, depending on the kind.
    QString text() const { return line ? line->text() : plain->toPlainText(); }

    QWidget window;
    QWidget *widget = nullptr;
    QLineEdit *line = nullptr;
    PlainTextField *plain = nullptr;
};

} // namespace

class InputRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Each sound arrives as text, such as "beep:880:100", which the tests compare directly.
        Sound::setRecorder([this](const QString &event) { m_sounds << event; });
    }
    // Runs before every table row, so the beeps of one row are not counted in the next.
    void init() { m_sounds.clear(); }

    // Whatever way the text comes in, the field keeps the characters that its
    // rule takes, in order, and no control character.
    void everyWayInKeepsWhatTheRuleTakes_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<WayIn>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // The limit counts kept characters only: "1-2-3-4-5-6-7" with a limit of 5 gives 12345,
        // not 123. Some literals are split after a \x escape, because a hexadecimal digit right
        // behind it would be read as part of the escape. The null character is appended
        // separately, since inside the literal it would end the text for fromUtf8().
        const struct {
            const char *name;
            Kind kind;
            Rule rule;
            int maxLength;
            QString text;
            QString kept;
        } cases[] = {
            {"digits: a phone number with its separators", Kind::Line, Rule::Digits, 15, "010-8888 6666",
             "01088886666"},
            {"digits: separators take no room", Kind::Line, Rule::Digits, 15, "+86 (010) 8888-6666",
             "8601088886666"},
            {"digits: the limit holds", Kind::Line, Rule::Digits, 5, "1-2-3-4-5-6-7", "12345"},
            {"digits: letters only", Kind::Line, Rule::Digits, 15, "abc", ""},
            {"digits: control characters", Kind::Line, Rule::Digits, -1, "1\t2\x01" "3\x7f" "4", "1234"},
            {"no digits, no space: a name", Kind::Line, Rule::NoSpaceNoDigits, 10,
             QString::fromUtf8("张 三\t3丰\x01"), QString::fromUtf8("张三丰")},
            {"no space: every kind of space", Kind::Line, Rule::NoSpace, -1,
             QString::fromUtf8("a b\u3000c\td\u00a0e"), "abcde"},
            {"lower-case, digits and dash", Kind::Line, Rule::LowerDigitsDash, -1, "Tandrel-CRM 2.0",
             "andrel-20"},
            {"lower-case, digits and dot", Kind::Line, Rule::LowerDigitsDot, 75, "WWW.tandrel-crm.CN\t",
             ".tandrelcrm."},
            {"no rule: control characters", Kind::Line, Rule::Any, -1,
             QString::fromUtf8("A\tB\x01" "C\x1f" "D\x7f" "E\u0085F") + QChar(0) + "G", "ABCDEFG"},
            {"no rule: line breaks", Kind::Line, Rule::Any, -1,
             QString::fromUtf8("one\ntwo\r\nthree\u2028four\u2029five"), "onetwothreefourfive"},
            {"no rule: refused characters take no room", Kind::Line, Rule::Any, 5, "ab\t\tcdefg", "abcde"},
            {"no rule: everything else passes", Kind::Line, Rule::Any, -1,
             QString::fromUtf8("Tom O'Neil 100% 张三_\\"), QString::fromUtf8("Tom O'Neil 100% 张三_\\")},
            {"drop-down: control characters", Kind::DropDown, Rule::Any, -1,
             QString::fromUtf8("博士\t\x01后"), QString::fromUtf8("博士后")},
            {"drop-down: digits", Kind::DropDown, Rule::Digits, -1, "1 a2", "12"},
            {"multi-line: line breaks stay, tabs and controls go", Kind::MultiLine, Rule::Any, -1,
             QString::fromUtf8("第一行\t\x01\r\n第二行\n第三\x1b行"),
             QString::fromUtf8("第一行\n第二行\n第三行")},
            {"multi-line: no space", Kind::MultiLine, Rule::NoSpace, -1,
             QString::fromUtf8("a b\nc\u3000d"), "ab\ncd"},
            {"multi-line: refused characters take no room", Kind::MultiLine, Rule::Any, 10,
             "12345\t\x01" "67890abc", "1234567890"},
        };
        // Every case is crossed with every way in, and the row name gives both, so a failure shows
        // whether the rule or one way is to blame.
        for (const auto &c : cases) {
            for (WayIn way : allWaysIn()) {
                QTest::addRow("%s, %s", c.name, qPrintable(wayInName(way)))
                    << c.kind << c.rule << c.maxLength << way << c.text << c.kept;
            }
        }
    }
    void everyWayInKeepsWhatTheRuleTakes()
    {
        QFETCH(Kind, kind);
        QFETCH(Rule, rule);
        QFETCH(int, maxLength);
        QFETCH(WayIn, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        Field field(kind, rule, maxLength);
        enterText(field.widget, way, text);
        QCOMPARE(field.text(), kept);
        QVERIFY(m_sounds.isEmpty());  // these fields do not beep
    }

    // A field that beeps does so once for each refused key, and once for a
    // paste, drop or input-method text that brought refused characters.
    void beepsOnRefusedInput_data()
    {
        QTest::addColumn<WayIn>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        QTest::newRow("typed digits") << WayIn::Typed << "123" << "9123" << 0;
        QTest::newRow("typed, two refused keys") << WayIn::Typed << "1a2 3" << "9123" << 2;
        QTest::newRow("typed, all refused") << WayIn::Typed << "xy" << "9" << 2;
        for (WayIn way : {WayIn::CtrlV, WayIn::ContextMenu, WayIn::Dropped, WayIn::InputMethod}) {
            const QString name = wayInName(way);
            QTest::addRow("%s digits", qPrintable(name)) << way << "123" << "9123" << 0;
            QTest::addRow("%s, some refused", qPrintable(name)) << way << "1a2 3" << "9123" << 1;
            QTest::addRow("%s, all refused", qPrintable(name)) << way << "abc" << "9" << 1;
        }
    }
    void beepsOnRefusedInput()
    {
        QFETCH(WayIn, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        // The limit of 15 is never reached here, so the beeps can only come from refused
        // characters.
        Field field(Kind::Line, Rule::Digits, 15, true);
        field.line->setText("9");
        enterText(field.widget, way, text);
        QCOMPARE(field.text(), kept);
        QCOMPARE(m_sounds, QStringList(beeps, "beep:880:100"));
    }

    // A refused key changes nothing: no edit is signalled (a bound row stays
    // as it is) and what was typed before can still be undone.
    void refusedKeyChangesNothing()
    {
        Field field(Kind::Line, Rule::Digits, 15);
        // textEdited is sent for changes by the user, not for setText(), which makes it the right
        // signal to count.
        QSignalSpy edited(field.line, &QLineEdit::textEdited);
        enterText(field.widget, WayIn::Typed, "12");
        QCOMPARE(edited.count(), 2);
        enterText(field.widget, WayIn::Typed, "x");
        QCOMPARE(edited.count(), 2);
        QCOMPARE(field.text(), QString("12"));
        // setText() would clear the undo history, so a filter that put the cleaned text back that
        // way would fail here. The two digits were typed in one go, and one undo takes both away.
        QVERIFY(field.line->isUndoAvailable());
        field.line->undo();
        QCOMPARE(field.text(), QString());
    }

    // A value that the program shows (a stored one) stands as it is, even
    // beyond the rule or the limit; what the user changes follows the rule.
    void storedValueShowsWhole()
    {
        Field field(Kind::Line, Rule::Digits, 5);
        QSignalSpy edited(field.line, &QLineEdit::textEdited);
        field.line->setText("010-8888");
        QCOMPARE(field.text(), QString("010-8888"));
        QCOMPARE(edited.count(), 0);
        // The dash breaks the rule, yet the value has to count as acceptable: QLineEdit with a
        // validator holds back editingFinished while its text is not.
        QVERIFY(field.line->hasAcceptableInput());
        // Changed, the value follows the rule; longer than the limit, it grows no more.
        enterText(field.widget, WayIn::Typed, "9");
        // The dash goes with the first change: seven digits and the new 9 make eight characters,
        // no more than were there before, although the limit is 5.
        QCOMPARE(field.text(), QString("01088889"));
        enterText(field.widget, WayIn::Typed, "7");
        // A ninth character would make the text longer still, so the 7 is refused. Deleting
        // remains possible, as the Backspace shows.
        QCOMPARE(field.text(), QString("01088889"));
        QTest::keyClick(field.line, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString("0108888"));
        field.line->setText("123");
        enterText(field.widget, WayIn::CtrlV, "4-5-6");
        // Starting below the limit, the paste fills the field up to five digits and the 6 is left
        // out.
        QCOMPARE(field.text(), QString("12345"));
    }

    // NumberField brings its own rule, so none is installed here. The paste has ten digits, of
    // which the limit keeps eight, and its three commas cause a single beep.
    void numberField()
    {
        NumberField field;
        field.setMaxLength(8);
        field.setBeepOnRefusedKey(true);
        QCOMPARE(field.maxLength(), 8);
        field.show();
        enterText(&field, WayIn::CtrlV, "1,234,567,890");
        QCOMPARE(field.text(), QString("12345678"));
        QCOMPARE(m_sounds, QStringList{"beep:880:100"});
        // Off: the field reads numbers only, and still takes no control character.
        field.setDigitsOnly(false);
        field.clear();
        enterText(&field, WayIn::CtrlV, "12 a\t3");
        QCOMPARE(field.text(), QString("12 a3"));
        QCOMPARE(field.maxLength(), 8);
    }

    // guardFields() is for fields that have no rule of their own. It must leave the digit rule
    // installed before it in place, and must also reach the line edit inside a drop-down. The
    // validator types tell which rule each field ended up with.
    void guardGivesUnruledFieldsTheControlRule()
    {
        QWidget window;
        auto *plain = new QLineEdit(&window);
        plain->setMaxLength(4);
        auto *ruled = new QLineEdit(&window);
        KeyFilter::install(ruled, Rule::Digits);
        auto *box = new QComboBox(&window);
        box->setEditable(true);
        KeyFilter::guardFields(&window);
        QVERIFY(qobject_cast<const AnyTextValidator *>(plain->validator()));
        QVERIFY(qobject_cast<const DigitsValidator *>(ruled->validator()));
        QVERIFY(qobject_cast<const AnyTextValidator *>(box->lineEdit()->validator()));
        // Six letters remain after the tab and the control character are dropped, and the limit of
        // 4 keeps the first four. The literal is split because c, d, e and f are hexadecimal
        // digits.
        enterText(plain, WayIn::CtrlV, "a\tb\x01" "cdef");
        QCOMPARE(plain->text(), QString("abcd"));
    }

    // Every window of the program: each one-line field that the user can type
    // into has a typing rule, and each multi-line field is one that keeps
    // control characters out.
    void everyFieldOfTheProgramHasARule()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        // Collected over all windows and reported together, so one run names every field that
        // needs a rule.
        QStringList unruled;
        auto check = [&unruled](QWidget *window) {
            for (QLineEdit *line : window->findChildren<QLineEdit *>()) {
                if (line->isReadOnly())
                    continue;
                // The line edit inside a spin box is exempt, since the spin box checks its text
                // itself.
                const bool spinBox = qobject_cast<QAbstractSpinBox *>(line->parentWidget());
                if (!qobject_cast<const CharacterValidator *>(line->validator()) && !spinBox)
                    unruled << window->objectName() + "/" + line->objectName() + " " + line->accessibleName();
            }
            // Here the class decides, not a validator, because QPlainTextEdit has no validators.
            for (QPlainTextEdit *plain : window->findChildren<QPlainTextEdit *>()) {
                if (!plain->isReadOnly() && !qobject_cast<PlainTextField *>(plain))
                    unruled << window->objectName() + "/" + plain->objectName() + " " + plain->accessibleName();
            }
        };
        const QList<QWidget *> windows = allWindows(f.forms());
        for (QWidget *w : windows)
            check(w);
        QVERIFY2(unruled.isEmpty(), qPrintable(unruled.join(", ")));
    }

private:
    static QList<QWidget *> allWindows(Forms &forms);

    // Filled by the recorder that initTestCase() sets and emptied by init().
    QStringList m_sounds;
};

// The list is kept by hand: a new form or frame is checked for unruled fields only once it is
// added here, unless it is a child of a window already listed. A window that appears twice in this
// way does no harm beyond a repeated name in the failure message.
QList<QWidget *> InputRulesTest::allWindows(Forms &forms)
{
    Ta_main *main = forms.a_main;
    QList<QWidget *> windows{main, main->Frame_liebiao1(), main->Frame_lianxiren1(), main->Frame_fenzu1(),
                             main->Frame_jihua1(), main->Frame_renwu1(), main->Frame_chanpin1(),
                             main->Frame_worker1()};
    windows << forms.new_gongsi() << forms.new_lianxiren() << forms.new_beiwang() << forms.new_sell()
            << forms.new_fenxi() << forms.over_sell() << forms.over_fenxi() << forms.a_gour() << forms.list_user()
            << forms.edit_lianxiren() << forms.edit_gongsi() << forms.find_jihua() << forms.find_lianxiren()
            << forms.find_gongsi() << forms.list_goutong() << forms.list_jihua() << forms.list_baifang()
            << forms.list_gongsi() << forms.list_fenxi() << forms.list_suoshu() << forms.ring()
            << forms.new_chanpin() << forms.list_chanpin() << forms.find_fenxi() << forms.edit_chanpin()
            << forms.new_user() << forms.over_user() << forms.over_chanpin() << forms.edit_worker()
            << forms.find_chanpin() << forms.find_worker();
    return windows;
}

// Real widgets, the clipboard and input methods need a QApplication, which this macro creates.
QTEST_MAIN(InputRulesTest)
#include "tst_inputrules.moc"
