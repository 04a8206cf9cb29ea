#include "AppFixture.h"
#include "Modal.h"
#include "Typing.h"
#include "data/LookupEditor.h"
#include "data/LookupLists.h"
#include "data/LookupPage.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

QStringList entries(TData_in *data, int list)
{
    QStringList out;
    QSqlQuery q(data->Con_c());
    q.exec(QString("select mc1 from vx%1 order by mcid desc").arg(list));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

LookupPage *visiblePage(QWidget *window)
{
    auto *editor = qobject_cast<LookupEditor *>(window);
    return editor ? editor->visiblePage() : nullptr;
}

} // namespace

class LookupListsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void eachListOpensOnlyItsPage_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("title");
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
        window->showPage(window->lists().constLast() == list ? window->lists().constFirst() : window->lists().constLast());

        QString seenEditor, seenTitle, seenList;
        int visiblePages = 0;
        Modal::next([&](QWidget *w) {
            seenEditor = w->objectName();
            seenTitle = w->windowTitle();
            seenList = visiblePage(w)->list()->name();
            for (LookupPage *p : w->findChildren<LookupPage *>())
                visiblePages += p->isVisible() ? 1 : 0;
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
            box->setModel(departments);
            box->setModelColumn(departments->column("mc1"));
        }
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
            page->grid()->commitEditing();
            page->navigator()->button(RecordNavigator::Post)->click();
            page->navigator()->button(RecordNavigator::Insert)->click();
            w->close();  // left unchanged: dropped
        });
        LookupLists::openEditor(f.forms(), 2);
        const QStringList after = entries(f.data(), 2);
        QCOMPARE(after.size(), before + 1);
        QVERIFY(after.contains(QString()));
        QCOMPARE(f.data()->vx(2)->loadedRows(), before + 1);
    }

    void deleteAsksFirst()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const QStringList before = entries(f.data(), 6);
        QStringList questions;
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            page->list()->setCurrentRow(1);
            page->navigator()->button(RecordNavigator::Delete)->click();  // Cancel
            page->navigator()->button(RecordNavigator::Delete)->click();  // OK
            w->close();
        });
        Modal::next([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            questions << box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        Modal::expectMessage(QMessageBox::Ok);
        LookupLists::openEditor(f.forms(), 6);
        QCOMPARE(questions, QStringList{"Confirm|Delete record?"});
        QCOMPARE(Modal::takeMessages(), QStringList{"Delete record?"});
        QStringList expected = before;
        expected.removeAt(1);
        QCOMPARE(entries(f.data(), 6), expected);
        QCOMPARE(f.data()->vx(6)->loadedRows(), int(expected.size()));
    }

    void renamingAnEntryLeavesRecordsAsTheyAre()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1, a13) values ('张三', '销售部')"));
        RecordSet *departments = f.data()->vx(1);
        const int row = int(entries(f.data(), 1).indexOf("销售部"));
        QVERIFY(row >= 0);
        Modal::next([&](QWidget *w) {
            LookupPage *page = visiblePage(w);
            QModelIndex cell = departments->index(row, departments->column("mc1"));
            page->grid()->setCurrentIndex(cell);
            page->grid()->edit(cell);
            QWidget *editor = page->grid()->cellEditor();
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            typeText(editor, "销售一部");
            QTest::keyClick(editor, Qt::Key_Return);
            page->navigator()->button(RecordNavigator::Post)->click();
            w->close();
        });
        LookupLists::openEditor(f.forms(), 1);
        QVERIFY(entries(f.data(), 1).contains("销售一部"));
        QVERIFY(q.exec("select a13 from atc1") && q.next());
        QCOMPARE(q.value(0).toString(), QString("销售部"));
    }
};

QTEST_MAIN(LookupListsTest)
#include "tst_lookuplists.moc"
