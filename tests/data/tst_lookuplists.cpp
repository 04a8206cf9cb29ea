/*
 * Drives the editors of the drop-down lists through their real windows and checks what ends up in
 * the tables, the grid and the bound drop-downs. Each test first queues a handler with Modal::next
 * and then opens the window; the handler works the page while the opening call waits, and must
 * close the window so that the call returns. Results are gathered in local variables and mostly
 * compared afterwards, because a failed check inside a handler leaves only the handler. The stored
 * entries are read with a query of their own, so a change held only in the record set does not
 * pass for a saved one.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TypeText.h"
#include "customers/Tnew_lianxiren.h"
#include "data/TData_in.h"
#include "lookups/LookupEditor.h"
#include "lookups/LookupLists.h"
#include "lookups/LookupPage.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// Reads the table itself, not the record set. The newest entry comes first, the same order the
// grid shows, so an index into this list is also a grid row. A query that fails looks like an
// empty table.
QStringList entries(TData_in *data, int list)
{
    QStringList out;
    QSqlQuery q(data->Con_c());
    q.exec(QString("select mc1 from vx%1 order by mcid desc").arg(list));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Null when the window is not a lookup editor.
LookupPage *visiblePage(QWidget *window)
{
    auto *editor = qobject_cast<LookupEditor *>(window);
    return editor ? editor->visiblePage() : nullptr;
}

// Presses a navigator button with the mouse, as a user does: the button takes
// no focus, so an open cell editor stays open while the button works.
void press(LookupPage *page, RecordNavigator::Button which)
{
    QToolButton *b = page->navigator()->button(which);
    QVERIFY(b);
    // A click on a disabled button would do nothing and the test would fail much later, so the
    // state is checked here, with the button's tool tip as the reason.
    QVERIFY2(b->isEnabled(), qPrintable(b->toolTip() + " is disabled"));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The text the grid shows in row `row` of the list's column.
QString shown(LookupPage *page, int row)
{
    // Asks the grid's model with the display role, so this is what a user sees, which may differ
    // from what is stored.
    const QModelIndex cell = page->grid()->model()->index(row, page->list()->column("mc1"));
    return cell.data(Qt::DisplayRole).toString();
}

// Ways of leaving an entry whose cell editor is open.
enum class Leave { Post, Insert, Down, CloseBox };

} // namespace

// Lets the test table carry a Leave value in a column. It has to stand at global scope because the
// macro specializes a Qt template, which is why the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(Leave)

namespace {

} // namespace

class LookupListsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test, so a dialog that came up unannounced, or an announced one that
        // never came, fails the test it belongs to. The reset keeps leftovers from reaching the
        // next test.
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void eachListOpensOnlyItsPage_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("title");
        // Several lists share an editor, as 1 and 2 do in list_suoshu, so the window's object name
        // alone does not tell which page was opened; title and list are compared as well. The
        // title also names the data row.
        const struct {
            int list;
            const char *editor;
            const char *title;
        } rows[] = {
            {1, "list_suoshu", "部门菜单"}, {2, "list_suoshu", "职务菜单"}, {3, "list_goutong", "沟通菜单"},
            {4, "list_baifang", "拜访菜单"}, {5, "list_jihua", "计划菜单"}, {6, "list_gongsi", "所属行业菜单"},
            {7, "list_gongsi", "销售规模菜单"}, {8, "list_gongsi", "关系菜单"}, {10, "list_fenxi", "销售类型菜单"},
            {11, "list_fenxi", "销售进程菜单"}, {12, "list_fenxi", "竞争对手菜单"}, {13, "list_chanpin", "产品大类菜单"},
            {14, "list_chanpin", "产品细类1菜单"}, {15, "list_chanpin", "产品细类2菜单"}, {16, "list_chanpin", "产品状态菜单"},
            {17, "list_user", "员工状态菜单"}, {18, "list_user", "员工部门菜单"}, {19, "list_user", "员工职务菜单"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.title) << r.list << QString(r.editor) << QString::fromUtf8(r.title);
    }
    void eachListOpensOnlyItsPage()
    {
        QFETCH(int, list);
        QFETCH(QString, editor);
        QFETCH(QString, title);
        AppFixture f;
        QVERIFY(f.isValid());
        // Another page of the same editor was shown last.
        LookupEditor *window = LookupLists::editorOf(f.forms(), list);
        QVERIFY(window);
        // Picks a page other than the wanted one: the first if the wanted list is the last,
        // otherwise the last. An editor that merely kept its previous page would then fail. With a
        // single list both choices are that same page.
        window->showPage(window->lists().constLast() == list ? window->lists().constFirst() : window->lists().constLast());

        QString seenEditor, seenTitle, seenList;
        int visiblePages = 0;
        Modal::next([&](QWidget *w) {
            seenEditor = w->objectName();
            seenTitle = w->windowTitle();
            seenList = visiblePage(w)->list()->name();
            // Counts all visible pages of the window, as a second page left showing would not be
            // noticed through visiblePage.
            for (LookupPage *p : w->findChildren<LookupPage *>())
                visiblePages += p->isVisible() ? 1 : 0;
            // Everything has to be read before this, while the window is still showing; isVisible
            // would be false for the pages afterwards.
            w->close();
        });
        LookupLists::openEditor(f.forms(), list);
        QCOMPARE(seenEditor, editor);
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenList, QString("vx%1").arg(list));
        QCOMPARE(visiblePages, 1);
    }

    void anEntryAddedIsOfferedAtOnceByBoundDropDowns()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *departments = f.data()->vx(1);
        QComboBox newForm, editForm;
        for (QComboBox *box : {&newForm, &editForm}) {
            // Both boxes use the record set itself as their model, so they learn of a new entry
            // through its model signals and nothing here refills them.
            box->setModel(departments);
            box->setModelColumn(departments->column("mc1"));
        }
        // A choice below the top, because the new entry goes in above it. A box that held on to
        // the number 2 would then show a different text.
        editForm.setCurrentIndex(2);
        const QString chosen = editForm.currentText();

        Modal::next([](QWidget *w) {
            LookupPage *page = visiblePage(w);
            page->navigator()->button(RecordNavigator::Insert)->click();
            QWidget *cell = page->grid()->cellEditor();
            QVERIFY(cell);
            typeText(cell, "售后服务部");
            w->close();  // the close box: the entry is stored as the editor closes
        });
        LookupLists::openEditor(f.forms(), 1);

        QVERIFY(newForm.findText("售后服务部") >= 0);
        QVERIFY(editForm.findText("售后服务部") >= 0);
        QCOMPARE(editForm.currentText(), chosen);  // keeps its choice
        QVERIFY(entries(f.data(), 1).contains("售后服务部"));
        // Closing must also end the edit, or the shared record set would stay in the middle of one
        // after the window is gone.
        QVERIFY(!departments->isEditing());
    }

    void emptyEntriesAreSavedByPostButDroppedWhenLeftUnchanged()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const int before = int(entries(f.data(), 2).size());
        Modal::next([](QWidget *w) {
            LookupPage *page = visiblePage(w);
            page->navigator()->button(RecordNavigator::Insert)->click();
            // Closes the cell editor without any text typed, so the entry is still empty when Post
            // is pressed.
            page->grid()->commitEditing();
            page->navigator()->button(RecordNavigator::Post)->click();
            // The second empty entry is not posted. Only one of the two may remain, hence the
            // count of one more than before.
            page->navigator()->button(RecordNavigator::Insert)->click();
            w->close();  // left unchanged: dropped
        });
        LookupLists::openEditor(f.forms(), 2);
        const QStringList after = entries(f.data(), 2);
        QCOMPARE(after.size(), before + 1);
        QVERIFY(after.contains(QString()));
        // The record set must agree with the table: a dropped row still loaded would show as a
        // blank line in the drop-downs.
        QCOMPARE(f.data()->vx(2)->loadedRows(), before + 1);
    }

    void deleteAsksFirst()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const QStringList before = entries(f.data(), 6);
        QStringList questions;
        // The handlers are used in the order they are queued: this one for the editor, the next
        // for the first question, which it cancels, and the expected message for the second, which
        // is answered with OK.
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            page->list()->setCurrentRow(1);
            page->navigator()->button(RecordNavigator::Delete)->click();  // Cancel
            page->navigator()->button(RecordNavigator::Delete)->click();  // OK
            w->close();
        });
        Modal::next([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // A box answered by a handler of one's own is noted here; the one answered by
            // expectMessage is fetched with takeMessages. So each of the two questions is checked
            // once.
            questions << box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        Modal::expectMessage(QMessageBox::Ok);
        LookupLists::openEditor(f.forms(), 6);
        QCOMPARE(questions, QStringList{"Confirm|Delete record?"});
        QCOMPARE(Modal::takeMessages(), QStringList{"Delete record?"});
        QStringList expected = before;
        // Exactly one row may be missing. Had the cancelled question deleted as well, a second
        // entry would be gone.
        expected.removeAt(1);
        QCOMPARE(entries(f.data(), 6), expected);
        QCOMPARE(f.data()->vx(6)->loadedRows(), int(expected.size()));
    }

    void typedTextIsStoredHoweverTheEntryIsLeft_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<Leave>("leave");
        // Two kinds of entry times four ways of leaving make eight data rows.
        for (bool existing : {false, true}) {
            const QByteArray kind = existing ? "changed entry, " : "new entry, ";
            QTest::newRow(kind + "save button") << existing << Leave::Post;
            QTest::newRow(kind + "insert button") << existing << Leave::Insert;
            QTest::newRow(kind + "down key") << existing << Leave::Down;
            QTest::newRow(kind + "close box") << existing << Leave::CloseBox;
        }
    }
    void typedTextIsStoredHoweverTheEntryIsLeft()
    {
        QFETCH(bool, existing);
        QFETCH(Leave, leave);
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *positions = f.data()->vx(2);
        const QStringList before = entries(f.data(), 2);
        // A new entry is typed in row 0, where Insert puts it. For a changed one the second row is
        // taken, so that a change written to the first row by mistake would be seen.
        const int row = existing ? 1 : 0;
        QStringList storedOnLeaving;
        QString shownOnLeaving;
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            if (existing) {
                // A click on the entry opens its cell for editing.
                const QModelIndex cell = page->grid()->model()->index(row, positions->column("mc1"));
                QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, page->grid()->visualRect(cell).center());
            } else {
                press(page, RecordNavigator::Insert);
            }
            QWidget *editor = page->grid()->cellEditor();
            QVERIFY(editor);
            // Selects the old text, so that typing replaces it instead of adding to it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            typeText(editor, "区域经理");
            switch (leave) {
            case Leave::Post: press(page, RecordNavigator::Post); break;
            case Leave::Insert: press(page, RecordNavigator::Insert); break;
            case Leave::Down: QTest::keyClick(editor, Qt::Key_Down); break;
            // Returns at once, since the window is already closed and there is no moment between
            // leaving the entry and closing. The two "on leaving" values stay empty and are not
            // compared for this case.
            case Leave::CloseBox: w->close(); return;
            }
            // Read while the window is still open. This shows that leaving the entry stored the
            // text, and not the closing that follows.
            storedOnLeaving = entries(f.data(), 2);
            // Insert adds an empty row at the current place and pushes the typed entry down: a new
            // one from row 0 to 1, a changed one from row 1 to 2.
            const int typedRow = leave == Leave::Insert ? row + 1 : row;  // a new row came before it
            shownOnLeaving = shown(page, typedRow);
            w->close();
        });
        LookupLists::openEditor(f.forms(), 2);

        QStringList expected = before;
        if (existing)
            expected[row] = "区域经理";
        else
            expected.prepend("区域经理");
        if (leave != Leave::CloseBox) {
            QCOMPARE(storedOnLeaving, expected);
            QCOMPARE(shownOnLeaving, QString("区域经理"));
        }
        // The same list for all four ways: the empty row that the Insert case leaves behind must
        // be dropped on closing.
        QCOMPARE(entries(f.data(), 2), expected);
        QVERIFY(!positions->isEditing());
    }

    void typingOnAnEntryReplacesIt()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QStringList expected = entries(f.data(), 2);
        QStringList stored;
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            page->grid()->setFocus();
            // Makes sure the key press below is what opens the cell; with an editor already open
            // the test would prove nothing.
            QVERIFY(!page->grid()->cellEditor());
            QTest::keyClick(page->grid(), Qt::Key_Z);  // opens the cell with that key
            QVERIFY(page->grid()->cellEditor());
            press(page, RecordNavigator::Post);
            stored = entries(f.data(), 2);
            w->close();
        });
        LookupLists::openEditor(f.forms(), 2);
        // Key_Z without Shift types a small z. The whole first entry is replaced by it, not
        // extended.
        expected[0] = "z";
        QCOMPARE(stored, expected);
    }

    void escapeTakesBackWhatWasTyped_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new entry: dropped") << false;
        QTest::newRow("changed entry: as it was") << true;
    }
    void escapeTakesBackWhatWasTyped()
    {
        QFETCH(bool, existing);
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *positions = f.data()->vx(2);
        const QStringList before = entries(f.data(), 2);
        QStringList shownAfter;
        // Starts as true, so the check at the end fails if the handler stops before it reaches the
        // assignment.
        bool editingAfter = true;
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            if (existing) {
                const QModelIndex cell = page->grid()->model()->index(1, positions->column("mc1"));
                QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, page->grid()->visualRect(cell).center());
            } else {
                press(page, RecordNavigator::Insert);
            }
            QWidget *editor = page->grid()->cellEditor();
            QVERIFY(editor);
            typeText(editor, "区域经理");
            // A single Escape must undo both the typed text and the edit of the row. For a new
            // entry that means the row itself disappears.
            QTest::keyClick(editor, Qt::Key_Escape);
            // Collects every row of the grid, so the comparison with `before` also catches an
            // empty row left over from the insert.
            for (int r = 0; r < page->grid()->model()->rowCount(); ++r)
                shownAfter << shown(page, r);
            editingAfter = positions->isEditing();
            w->close();
        });
        LookupLists::openEditor(f.forms(), 2);
        QCOMPARE(shownAfter, before);
        QVERIFY(!editingAfter);
        QCOMPARE(entries(f.data(), 2), before);
    }

    void newEntryFromTheNewCustomerFormIsOfferedByItsDropDown()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QString storedOnSave, shownOnSave;
        // The same value findText gives for a text it does not find, so a handler that never ran
        // counts as not offered.
        int offeredAt = -1;
        Modal::next([&](QWidget *form) {
            // Queued from inside the form's handler, because the editor opens on top of the form.
            // It has to be in place before the button is clicked, as that click returns only once
            // the editor is closed.
            Modal::next([&](QWidget *w) {
                LookupPage *page = visiblePage(w);
                press(page, RecordNavigator::Insert);
                QWidget *editor = page->grid()->cellEditor();
                QVERIFY(editor);
                QTest::keyClicks(editor, "NewDept");
                press(page, RecordNavigator::Post);
                storedOnSave = entries(f.data(), 1).value(0);
                shownOnSave = shown(page, 0);
                w->close();
            });
            QTest::mouseClick(form->findChild<QToolButton *>("lookup1"), Qt::LeftButton);
            // Looked up while the form is still open, so the entry must have reached its drop-down
            // without the form being opened again.
            offeredAt = form->findChild<QComboBox *>("a13")->findText("NewDept");
            // Leaves the form without saving a customer. The entry belongs to the list and must
            // outlast this, which the last comparison checks.
            static_cast<QDialog *>(form)->reject();
        });
        f.forms().new_lianxiren()->exec();
        QCOMPARE(storedOnSave, QString("NewDept"));
        QCOMPARE(shownOnSave, QString("NewDept"));
        QVERIFY(offeredAt >= 0);
        QCOMPARE(entries(f.data(), 1).value(0), QString("NewDept"));
    }

    void renamingAnEntryLeavesRecordsAsTheyAre()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlQuery q(f.data()->Con_data());
        // The customer holds the department as text, not as a reference to the entry, so a rename
        // in the list has nothing to carry over.
        QVERIFY(q.exec("insert into atc1 (a1, a13) values ('张三', '销售部')"));
        RecordSet *departments = f.data()->vx(1);
        // The position in the table's order serves as the grid row below. If the entry is missing,
        // indexOf gives -1 and the test stops here.
        const int row = int(entries(f.data(), 1).indexOf("销售部"));
        QVERIFY(row >= 0);
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            QModelIndex cell = page->grid()->model()->index(row, departments->column("mc1"));
            page->grid()->setCurrentIndex(cell);
            page->grid()->edit(cell);
            QWidget *editor = page->grid()->cellEditor();
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            typeText(editor, "销售一部");
            // Return finishes the cell only; the Post that follows writes the row.
            QTest::keyClick(editor, Qt::Key_Return);
            page->navigator()->button(RecordNavigator::Post)->click();
            w->close();
        });
        LookupLists::openEditor(f.forms(), 1);
        QVERIFY(entries(f.data(), 1).contains("销售一部"));
        // Asks the database again instead of a loaded list, so a change to the stored record could
        // not stay hidden.
        QVERIFY(q.exec("select a13 from atc1") && q.next());
        QCOMPARE(q.value(0).toString(), QString("销售部"));
    }
};

QTEST_MAIN(LookupListsTest)
#include "tst_lookuplists.moc"
