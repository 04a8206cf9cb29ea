/*
 * Drives the dialogs for a new and an existing company as a user would, then checks what they show
 * and what reaches table atc2. Since exec() returns only once the dialog has closed, a test first
 * hands Modal::next a callback that types, reads fields and presses buttons, then calls exec(),
 * and then asks Modal::allAnswered whether the callback was used. What the callback reads is
 * carried out in captured locals and compared afterwards. Fields are found by object name, which
 * for the c fields is also the column name.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TypeText.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditor.h"
#include "lookups/LookupPage.h"
#include "widgets/RatingButtons.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

namespace {

// Tries a line edit, a plain text box and a combo box in turn, so callers need not know which
// widget holds a value. An unknown name gives a marker text, and the comparison then fails with
// the name in it.
QString fieldText(QWidget *dlg, const QString &name)
{
    if (auto *line = dlg->findChild<QLineEdit *>(name))
        return line->text();
    if (auto *plain = dlg->findChild<QPlainTextEdit *>(name))
        return plain->toPlainText();
    if (auto *box = dlg->findChild<QComboBox *>(name))
        return box->currentText();
    return QStringLiteral("<no field %1>").arg(name);
}

// Sends keys one after another instead of setting the text, so the typing rules and length limits
// of the field take part. QVERIFY2 returns from this helper alone: after a missing field the test
// is marked failed but its callback goes on and can still close the dialog.
void typeInto(QWidget *dlg, const QString &name, const QString &keys)
{
    QWidget *field = dlg->findChild<QLineEdit *>(name);
    if (auto *plain = dlg->findChild<QPlainTextEdit *>(name)) {
        // Keys are added after the text already there: "old text" and " 新" give "old text 新".
        plain->moveCursor(QTextCursor::End);
        field = plain;
    }
    QVERIFY2(field, qPrintable(name));
    typeText(field, keys);
}

// The stored company row with this key, column -> text.
QMap<QString, QString> companyRow(TData_in *data, const QString &where)
{
    // Gives the first matching row, or an empty map if the query fails or finds nothing; value()
    // on an empty map is a null string. The condition is pasted into the SQL as it stands, so it
    // must be complete SQL with its own quotes.
    QMap<QString, QString> row;
    QSqlQuery q(data->Con_data());
    if (q.exec(QStringLiteral("select * from atc2 where ") + where) && q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i).toString());
    }
    return row;
}

// A failed query gives -1, so it cannot pass for a count of zero.
int count(TData_in *data, const QString &sql)
{
    QSqlQuery q(data->Con_data());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// Writes straight to the table, past the dialogs, and so can store what they would not offer, such
// as an industry that is in no list. The edit tests compare against the fixed values given here:
// "eng", "short", "old text" and rating "2".
void addCompany(TData_in *data, const QString &name, const QString &phone)
{
    QVERIFY(Db::exec(data->Con_data(), QStringLiteral("insert into atc2 (c1,c2,c3,c11,c13,c14,c17,c9) values "
                                                      "(:a,'eng','short',:b,'old text','010','2','旧行业')"),
                     {{":a", name}, {":b", phone}}));
    // The insert went past the record set, which has to read the table again before a dialog can
    // show the new row.
    data->atc2_all->rerun();
}

} // namespace

// Each test builds its own AppFixture and relies on atc2 having no companies at the start, as the
// checks for a count of 0 or 2 show.
class CompanyFormsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, so answers or messages left by a
    // failed one do not reach the next.
    void cleanup() { Modal::reset(); }

    void newDialogTypingRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("name drops spaces") << "c1" << "天 和 公司" << "天和公司";
        QTest::newRow("name keeps digits and case") << "c1" << "Abc 123" << "Abc123";
        // Characters are judged one at a time and a refused one does not stop the rest: A, the
        // space, the dot, X and the underscore go, which leaves b-c9z.
        QTest::newRow("english: lower-case, digits, dash") << "c2" << "Ab-c 9.X_z" << "b-c9z";
        QTest::newRow("short name drops spaces") << "c3" << "天 和" << "天和";
        QTest::newRow("address drops spaces") << "c4" << "北京 路 1号" << "北京路1号";
        QTest::newRow("postcode digits") << "c5" << "10a0 08x5" << "100085";
        QTest::newRow("web site: lower-case, digits, dot") << "c6" << "WWW.ab-c.com 1" << ".abc.com1";
        // The field already holds "0"; typing 1, a, 0 after it drops the letter and gives "010".
        QTest::newRow("switchboard area code digits") << "c14" << "1a0" << "010";
        QTest::newRow("switchboard digits") << "c11" << "86-12x3" << "86123";
        QTest::newRow("fax area code digits") << "c15" << "2 1" << "021";
        QTest::newRow("fax digits") << "c12" << "5(5)5" << "555";
        QTest::newRow("fax extension digits") << "c16" << "9 9#" << "99";
        QTest::newRow("products drop spaces") << "c8" << "软 件" << "软件";
        QTest::newRow("description drops spaces") << "c13" << "很 好 的" << "很好的";
        // The limit counts characters, not bytes: 160 Chinese characters are typed and the first
        // 150 stay.
        QTest::newRow("name limit 150") << "c1" << QString(160, QChar(u'名')) << QString(150, QChar(u'名'));
        QTest::newRow("postcode limit 10") << "c5" << "123456789012" << "1234567890";
        QTest::newRow("fax extension limit 8") << "c16" << "1234567890" << "12345678";
    }
    void newDialogTypingRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        AppFixture f;
        QVERIFY(f.isValid());
        QString shown;
        Modal::next([&](QWidget *dlg) {
            // The area codes start as "0"; the user types after it.
            typeInto(dlg, field, keys);
            // The text has to be read while the dialog is open and before 取消, because a later
            // showing resets the fields.
            shown = fieldText(dlg, field);
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(shown, result);
        // Leaving by 取消 must not store the typed text.
        QCOMPARE(count(f.data(), "select count(*) from atc2"), 0);
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // Each row leaves one of the two required fields empty and fills the other, so each is
        // shown to be required by itself.
        QTest::newRow("no company name") << "" << "123";
        QTest::newRow("no switchboard number") << "天和" << "";
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        AppFixture f;
        QVERIFY(f.isValid());
        bool stillOpen = false;
        QString keptName;
        Modal::next([&](QWidget *dlg) {
            typeInto(dlg, "c1", name);
            typeInto(dlg, "c11", phone);
            // This field is not required; it is filled to show that a refused save keeps what was
            // typed.
            typeInto(dlg, "c3", "简称");
            // The expected message is announced before the click, since a modal message box would
            // hold up the click until it is answered.
            Modal::expectMessage();
            Modal::clickButton(dlg, "确定");
            stillOpen = dlg->isVisible();
            keptName = fieldText(dlg, "c3");
            // After the refusal the dialog stays open, and exec() would not return without this
            // second button.
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"请将标有*号项填写完整"});
        QVERIFY(stillOpen);
        QCOMPARE(keptName, QString("简称"));
        QCOMPARE(count(f.data(), "select count(*) from atc2"), 0);
    }

    void minimalSaveStoresDefaultsAndRefreshes()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        // An older company is already there, so finding 天和 in row 0 later shows both that the list
        // was read again and that the newest comes first.
        addCompany(d, "旧公司", "1");
        // A customer memo and a company memo; the memo list ends up with the company memos only.
        QVERIFY(Db::exec(d->Con_data(), "insert into vtv3 (j1,j4,j5,j7) values ('5','客户备忘','1','0')"));
        QVERIFY(Db::exec(d->Con_data(), "insert into vtv3 (j1,j4,j5,j7) values ('0','公司备忘','2','1')"));
        // The list is first narrowed to the customer memo (j5 is 1). Ending with the company memo
        // alone therefore proves that the save ran the query anew with another condition.
        d->vtv3_all->rerun("select * from vtv3 where j5=:a", {{":a", "1"}});
        Modal::next([&](QWidget *dlg) {
            typeInto(dlg, "c1", "天和");
            typeInto(dlg, "c11", "5551234");
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!f.forms().new_gongsi()->isVisible());
        const auto row = companyRow(d, "c1='天和'");
        QCOMPARE(row.value("c11"), QString("5551234"));
        QCOMPARE(row.value("c14"), QString("0"));
        QCOMPARE(row.value("c15"), QString("0"));
        QCOMPARE(row.value("c17"), QString("1"));
        for (const char *c : {"c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c12", "c13", "c16"}) {
            // QCOMPARE treats a null and an empty string as equal, so null is ruled out
            // separately: fields left blank are stored as empty text, not as NULL.
            QVERIFY2(!row.value(c).isNull(), c);
            QCOMPARE(row.value(c), QString());
        }
        QCOMPARE(d->atc2_all->value(0, "c1").toString(), QString("天和"));
        QCOMPARE(d->vtv3_all->loadedRows(), 1);
        QCOMPARE(d->vtv3_all->value(0, "j4").toString(), QString("公司备忘"));
    }

    void everyFieldStoredAndFormResetOnShow()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        // A first showing left halfway.
        Modal::next([&](QWidget *dlg) {
            typeInto(dlg, "c1", "半途");
            // Rating, industry and name are changed and then abandoned, which gives the second
            // showing something to reset.
            dlg->findChild<RatingButtons *>()->button(4)->click();
            auto *industry = dlg->findChild<QComboBox *>("c9");
            industry->setCurrentIndex(1);
            Modal::clickButton(dlg, "取消");
        });
        f.forms().new_gongsi()->exec();
        QString industry, scale, relation;
        QStringList atShow;
        Modal::next([&](QWidget *dlg) {
            // Taken before anything is typed in the second showing. The order must match the list
            // compared after exec(): name, two area codes, three combo box positions, the state of
            // rating button 1 and the rating value.
            atShow << fieldText(dlg, "c1") << fieldText(dlg, "c14") << fieldText(dlg, "c15");
            for (const char *c : {"c7", "c9", "c10"})
                atShow << QString::number(dlg->findChild<QComboBox *>(c)->currentIndex());
            atShow << QString::number(dlg->findChild<RatingButtons *>()->button(1)->isChecked())
                   << dlg->findChild<RatingButtons *>()->value();

            // fields and typed are paired by position. The area codes are left out because they
            // start as "0": typing "10" and "21" below makes them "010" and "021".
            const QStringList fields{"c1", "c2", "c3", "c4", "c5", "c6", "c8", "c11", "c12", "c16", "c13"};
            const QStringList typed{"天和", "tianhe", "天", "北京", "100085", "www.th.cn", "软件", "5551234",
                                    "5554321", "88", "描述"};
            for (int i = 0; i < fields.size(); ++i)
                typeInto(dlg, fields[i], typed[i]);
            typeInto(dlg, "c14", "10");
            typeInto(dlg, "c15", "21");
            for (const char *c : {"c7", "c9", "c10"}) {
                auto *box = dlg->findChild<QComboBox *>(c);
                box->setFocus();
                // With nothing chosen the position is -1, and one Down moves to the first entry,
                // position 0. The texts are then read from the boxes, because the entries come
                // from the lookup lists and are not fixed here.
                QTest::keyClick(box, Qt::Key_Down);
            }
            industry = fieldText(dlg, "c9");
            scale = fieldText(dlg, "c10");
            relation = fieldText(dlg, "c7");
            dlg->findChild<RatingButtons *>()->button(3)->click();
            // Enter in a one-line field saves.
            QTest::keyClick(dlg->findChild<QLineEdit *>("c2"), Qt::Key_Return);
            // If Enter did not save, the dialog is closed all the same so that exec() returns, and
            // the extra text makes the comparison of atShow fail.
            if (dlg->isVisible()) {
                atShow << "Enter did not save";
                Modal::clickButton(dlg, "取消");
            }
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(atShow, (QStringList{"", "0", "0", "-1", "-1", "-1", "1", "1"}));
        // Without this, an empty choice stored as empty text would pass the comparison below.
        QVERIFY(!industry.isEmpty() && !scale.isEmpty() && !relation.isEmpty());
        const auto row = companyRow(d, "c1='天和'");
        const QMap<QString, QString> expected{
            {"c2", "tianhe"}, {"c3", "天"}, {"c4", "北京"}, {"c5", "100085"}, {"c6", "www.th.cn"},
            {"c7", relation}, {"c8", "软件"}, {"c9", industry}, {"c10", scale}, {"c11", "5551234"},
            {"c12", "5554321"}, {"c13", "描述"}, {"c14", "010"}, {"c15", "021"}, {"c16", "88"}, {"c17", "3"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
    }

    void lookupEntryOfferedAtOnce()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QStringList offered;
        QString editorTitle;
        Modal::next([&](QWidget *dlg) {
            auto *button = dlg->findChild<QToolButton *>("lookup6");
            QVERIFY(button);
            // The answer for the editor is queued inside the answer for the dialog and before the
            // click, because the click does not return until the editor has closed.
            Modal::next([&](QWidget *editor) {
                editorTitle = editor->windowTitle();
                auto *page = static_cast<LookupEditor *>(editor)->visiblePage();
                // Insert opens a new row, setValue fills it and Post stores it, so the order
                // matters.
                page->navigator()->button(RecordNavigator::Insert)->click();
                page->list()->setValue("mc1", "新能源");
                page->navigator()->button(RecordNavigator::Post)->click();
                editor->close();
            });
            button->click();
            // The box is read in the same showing, right after the editor closes: the new entry
            // must be there without opening the dialog again.
            auto *box = dlg->findChild<QComboBox *>("c9");
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            box->setCurrentIndex(box->findText("新能源"));
            typeInto(dlg, "c1", "天和");
            typeInto(dlg, "c11", "1");
            Modal::clickButton(dlg, "确定");
        });
        f.forms().new_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(editorTitle, QString("所属行业菜单"));
        QVERIFY(offered.contains("新能源"));
        QCOMPARE(companyRow(f.data(), "c1='天和'").value("c9"), QString("新能源"));
    }

    // Company names are not unique: saving the same name twice gives two rows and no message.
    void sameNameStoredTwice()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        for (int i = 0; i < 2; ++i) {
            Modal::next([&](QWidget *dlg) {
                typeInto(dlg, "c1", "同名");
                typeInto(dlg, "c11", "1");
                Modal::clickButton(dlg, "确定");
            });
            f.forms().new_gongsi()->exec();
        }
        QVERIFY(Modal::allAnswered());
        QCOMPARE(count(f.data(), "select count(*) from atc2 where c1='同名'"), 2);
    }

    void editSavesOnlyAfterAChange()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addCompany(d, "天和", "123");
        // The starting values are the opposite of what is expected, so a callback that never ran
        // makes the test fail.
        bool enabledAtOpen = true, enabledAfterTyping = false, nameReadOnly = false;
        QString shownName, shownIndustry, shownRating;
        Modal::next([&](QWidget *dlg) {
            auto *save = static_cast<Tedit_gongsi *>(dlg)->saveNavigator()->button(RecordNavigator::Post);
            enabledAtOpen = save->isEnabled();
            auto *name = dlg->findChild<QLineEdit *>("c1");
            nameReadOnly = name->isReadOnly();
            // The name is read-only in this dialog, so the key must have no effect.
            typeText(name, "改");
            shownName = name->text();
            shownIndustry = fieldText(dlg, "c9");
            shownRating = fieldText(dlg, "c17");
            // No typing rules in the edit dialog.
            typeInto(dlg, "c2", " X");
            // The new-company dialog would drop the space here, and the space and capital X typed
            // into c2; this one keeps them.
            typeInto(dlg, "c13", " 新");
            enabledAfterTyping = save->isEnabled();
            save->click();
        });
        f.forms().edit_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!enabledAtOpen);
        QVERIFY(nameReadOnly);
        QCOMPARE(shownName, QString("天和"));
        QCOMPARE(shownIndustry, QString("旧行业"));  // a stored text no longer in the list still shows
        QCOMPARE(shownRating, QString("2"));
        QVERIFY(enabledAfterTyping);
        QVERIFY(!f.forms().edit_gongsi()->isVisible());
        const auto row = companyRow(d, "c1='天和'");
        QCOMPARE(row.value("c2"), QString("eng X"));
        QCOMPARE(row.value("c13"), QString("old text 新"));
        QCOMPARE(row.value("c9"), QString("旧行业"));
    }

    void editRatingAndDescriptionLimit()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        addCompany(f.data(), "天和", "123");
        Modal::next([&](QWidget *dlg) {
            // The rating is a combo box in this dialog, while the new-company dialog has
            // RatingButtons.
            auto *rating = dlg->findChild<QComboBox *>("c17");
            rating->setFocus();
            QTest::keyClick(rating, Qt::Key_Down);  // from "2" to "3"
            auto *description = dlg->findChild<QPlainTextEdit *>("c13");
            description->moveCursor(QTextCursor::End);
            typeText(description, QString(250, 'x'));
            static_cast<Tedit_gongsi *>(dlg)->saveNavigator()->button(RecordNavigator::Post)->click();
        });
        f.forms().edit_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        const auto row = companyRow(f.data(), "c1='天和'");
        QCOMPARE(row.value("c17"), QString("3"));
        // The stored text "old text" has 8 characters, so 192 of the 250 typed ones fit before the
        // limit of 200.
        QCOMPARE(row.value("c13").size(), 200);
    }

    void editLeftWithoutSavingDiscards_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void editLeftWithoutSavingDiscards()
    {
        QFETCH(bool, closeBox);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        addCompany(d, "乙公司", "2");
        // Two companies are needed so that there is another row to move to after the edit is
        // dropped.
        addCompany(d, "甲公司", "1");
        Modal::next([&](QWidget *dlg) {
            typeInto(dlg, "c3", "改过");
            if (closeBox)
                dlg->close();
            else
                Modal::clickButton(dlg, "取消");
        });
        f.forms().edit_gongsi()->exec();
        QVERIFY(Modal::allAnswered());
        QVERIFY(!d->atc2_all->isEditing());
        QCOMPARE(d->atc2_all->text("c3"), QString("short"));
        // Moving to another company writes nothing.
        QVERIFY(d->atc2_all->next());
        // A pending edit could be written when the current row changes; both rows still holding
        // "short" shows that none was left.
        QCOMPARE(count(d, "select count(*) from atc2 where c3='short'"), 2);
        // The next showing starts from the stored values.
        QVERIFY(d->atc2_all->first());
        QString shown;
        Modal::next([&](QWidget *dlg) {
            shown = fieldText(dlg, "c3");
            Modal::clickButton(dlg, "取消");
        });
        f.forms().edit_gongsi()->exec();
        QCOMPARE(shown, QString("short"));
    }
};

QTEST_MAIN(CompanyFormsTest)
#include "tst_companyforms.moc"
