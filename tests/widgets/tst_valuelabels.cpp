// What assistive technology reads of captioned fields and values. Labels
// that show a value read as that value, with the caption beside them as
// their label: the About box, and every caption / value pair of every window.
// A field is named by its caption, in every window alike.
#include "AppFixture.h"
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
#include "products/TFrame_chanpin.h"
#include "products/Tedit_chanpin.h"
#include "products/Tfind_chanpin.h"
#include "products/Tnew_chanpin.h"
#include "products/Tover_chanpin.h"
#include "widgets/FormCaption.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// Asks the accessibility interface and not the widget's accessibleName property, because a label
// without that property still reads as its text. A widget without an interface gives an empty
// string.
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The names of the objects that assistive technology reads as w's label.
QStringList accessibleLabels(QWidget *w)
{
    // Each relation pairs another object with the kind of relation, so first is the labelling
    // object. The list stays empty when there is no interface or no label.
    QStringList names;
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w)) {
        for (const auto &relation : a->relations(QAccessible::Label))
            names << relation.first->text(QAccessible::Name);
    }
    return names;
}

// Every caption in `window` whose buddy is a label showing a value (links,
// which name their address themselves, left out).
QList<QLabel *> valueCaptions(QWidget *window)
{
    QList<QLabel *> captions;
    for (QLabel *caption : window->findChildren<QLabel *>()) {
        // The cast gives null both for a caption without a buddy and for one whose buddy is an
        // input field, so both drop out here.
        auto *value = qobject_cast<QLabel *>(caption->buddy());
        if (value && !value->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse))
            captions << caption;
    }
    return captions;
}

} // namespace

// The tests that walk the windows gather their failures in a list and assert once at the end, so
// one run reports every wrong label. They also count what they checked, because a walk that found
// nothing would otherwise pass.
class ValueLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxReadsItsValues_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("发行版本") << "发行版本:" << "v2.08";
        QTest::newRow("发行日期") << "发行日期:" << "2008-11-30";
        QTest::newRow("内部版本") << "内部版本:" << "20826.39.00";
    }
    void aboutBoxReadsItsValues()
    {
        QFETCH(QString, caption);
        QFETCH(QString, value);
        AppFixture f;
        QVERIFY(f.isValid());
        Ta_about *about = f.forms().a_about;
        // Shown before the labels are searched, since the box makes its content when first shown.
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QLabel *captionLabel = nullptr;
        for (QLabel *l : about->findChildren<QLabel *>()) {
            if (l->text() == caption)
                captionLabel = l;
        }
        // Stops here when no label has exactly the caption's text, before its buddy is followed.
        QVERIFY(captionLabel);
        auto *valueLabel = qobject_cast<QLabel *>(captionLabel->buddy());
        QVERIFY(valueLabel);
        QCOMPARE(valueLabel->text(), value);
        QCOMPARE(accessibleName(valueLabel), value);
        QVERIFY2(accessibleLabels(valueLabel).contains(caption), qPrintable(accessibleLabels(valueLabel).join('|')));
        about->hide();
    }

    // Every caption / value pair of every window: a value put into the label
    // is what the label reads as, and its caption is its label.
    void everyCaptionedValueReadsAsItsValue()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QStringList wrong;
        int pairs = 0;
        for (QWidget *window : allWindows(f)) {
            for (QLabel *caption : valueCaptions(window)) {
                // The static cast holds because valueCaptions() keeps only captions whose buddy is
                // a QLabel.
                auto *value = static_cast<QLabel *>(caption->buddy());
                const QString was = value->text();
                // The number makes each probe different: the first pair gets "值 1", the second "值
                // 2". A label with a fixed accessible name, or one that reads as its caption,
                // cannot match by chance.
                const QString probe = QStringLiteral("值 %1").arg(++pairs);
                value->setText(probe);
                const QString where = value->window()->objectName() + "/" + value->objectName() + " (" + caption->text() + ")";
                if (accessibleName(value) != probe)
                    wrong << where + " reads as " + accessibleName(value);
                // Compares with the caption's accessible name and not its text(), because
                // accessibleLabels() returns names read through the same interface.
                if (!accessibleLabels(value).contains(accessibleName(caption)))
                    wrong << where + " is not labelled by its caption";
                // Put back so that the rest of the walk meets the window with its own text.
                value->setText(was);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY(pairs > 0);
    }

    // The expected names stop at the first colon, ASCII or full-width, and lose their spaces: "成 本
    // 价:￥" is cut to "成 本 价" and becomes "成本价". Brackets, Latin letters and hyphens stay.
    void captionNamesItsField_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("colon") << "中文名:" << "中文名";
        QTest::newRow("full-width colon") << "中文名：" << "中文名";
        QTest::newRow("padding between the characters") << "状  态:" << "状态";
        QTest::newRow("unit sign after the colon") << "成 本 价:￥" << "成本价";
        QTest::newRow("space before") << " 目标客户:" << "目标客户";
        QTest::newRow("no colon") << "预计签单日期" << "预计签单日期";
        QTest::newRow("Latin and brackets kept") << "客户名(E-mail):" << "客户名(E-mail)";
    }
    void captionNamesItsField()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QLineEdit field;
        // The caption label is deleted at once, so the name checked next must be stored in the
        // field itself and not depend on the label living on.
        delete formCaption(caption, &field, true);
        QCOMPARE(field.accessibleName(), name);
        QCOMPARE(captionName(caption), name);
    }

    // Every caption of a field in every window names it as captionName()
    // says; a part of a telephone row adds which part it is ("电话区号"). No
    // field's name keeps a colon.
    void everyCaptionedFieldIsNamedByItsCaption()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QStringList wrong;
        int fields = 0;
        for (QWidget *window : allWindows(f)) {
            // This pass starts from the fields, so it also reaches those without a caption,
            // including the line edits inside spin boxes and editable combo boxes. An empty name
            // passes here; the pass over the captions below is stricter.
            for (QWidget *field : window->findChildren<QWidget *>()) {
                if (!isField(field))
                    continue;
                const QString name = field->accessibleName();
                // 0xff1a is the full-width colon.
                if (name.contains(QLatin1Char(':')) || name.contains(QChar(0xff1a)))
                    wrong << window->objectName() + "/" + field->objectName() + " is named " + name;
            }
            for (QLabel *caption : window->findChildren<QLabel *>()) {
                QWidget *field = caption->buddy();
                if (!field || !isField(field))
                    continue;
                ++fields;
                // A required field's caption is rich text with a red "*".
                QString text = caption->text();
                // Turning the markup into plain text and dropping the star leaves the caption as
                // captionName() expects it. Captions in other text formats are taken as they
                // stand.
                if (caption->textFormat() == Qt::RichText)
                    text = QTextDocumentFragment::fromHtml(text).toPlainText().remove(QLatin1Char('*'));
                // A prefix is enough, since "电话区号" has to pass for the caption "电话". Every string
                // starts with an empty one, so a caption that yields no name is reported
                // separately.
                if (!field->accessibleName().startsWith(captionName(text)) || captionName(text).isEmpty())
                    wrong << window->objectName() + " (" + text + ") names its field " + field->accessibleName();
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY(fields > 0);
    }

private:
    static QList<QWidget *> allWindows(AppFixture &f);

    // A null widget fails all four casts and gives false. A kind of input missing here is passed
    // over by both passes of the field test.
    static bool isField(QWidget *w)
    {
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QPlainTextEdit *>(w);
    }
};

// The list is written out by hand, so a new window or frame is checked only once it is added here.
// The frames are taken from the main window and the other windows from Forms.
QList<QWidget *> ValueLabelsTest::allWindows(AppFixture &f)
{
    Forms &forms = f.forms();
    forms.a_about->show();  // its content is made when first shown
    forms.a_about->hide();
    Ta_main *main = f.main();
    return {main, main->Frame_liebiao1(), main->Frame_lianxiren1(), main->Frame_fenzu1(), main->Frame_jihua1(),
            main->Frame_renwu1(), main->Frame_chanpin1(), main->Frame_worker1(), forms.a_about, forms.a_gour(),
            forms.new_gongsi(), forms.new_lianxiren(), forms.new_beiwang(), forms.new_sell(), forms.new_fenxi(),
            forms.over_sell(), forms.over_fenxi(), forms.edit_lianxiren(), forms.edit_gongsi(), forms.find_jihua(),
            forms.find_lianxiren(), forms.find_gongsi(), forms.ring(), forms.new_chanpin(), forms.find_fenxi(),
            forms.edit_chanpin(), forms.new_user(), forms.over_user(), forms.over_chanpin(), forms.edit_worker(),
            forms.find_chanpin(), forms.find_worker()};
}

// Makes the QApplication that widgets need before the slots run. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ValueLabelsTest)
#include "tst_valuelabels.moc"
