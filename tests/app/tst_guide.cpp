/*
 * Tests the quick-start guide and the About box, both of which block their caller while open.
 * Handlers queued with Modal page through or inspect the open dialog and mostly store what they
 * see in local variables, which are compared after it has closed. Expected addresses are read from
 * the Settings in the fixture's own folder, and requests to open a link are found in f.shell,
 * where the fixture records them.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "app/MainMenu.h"
#include "app/Ta_about.h"
#include "app/Ta_gour.h"
#include "app/Ta_main.h"
#include "core/Places.h"
#include "data/Settings.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

namespace {

// isVisible() is false for a button on a page that is not showing, so the result describes the
// current page. It has to be called while the dialog is open, or the list is empty.
QStringList visibleButtons(QWidget *w)
{
    QStringList captions;
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->isVisible())
            captions << b->text();
    }
    return captions;
}

// Texts of the visible labels, top to bottom as laid out.
QStringList visibleTexts(QWidget *w)
{
    QStringList texts;
    // findChildren() follows the object tree, so the tests that compare whole lists depend on the
    // order in which the labels were added.
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    }
    return texts;
}

} // namespace

class GuideTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    void guidePagesOnToSixAndFinishes()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Ta_gour *guide = f.forms().a_gour();
        QCOMPARE(guide->windowTitle(), QString("快速入门"));
        // Without a close button, a system menu or a working Escape key, the user leaves the guide
        // through its own buttons.
        QVERIFY(!(guide->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(guide->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(guide->minimumSize(), guide->maximumSize());

        QList<int> pagesSeen;
        QList<QStringList> buttonsSeen;
        // Starts as true so that the test fails if the handler never gets as far as pressing
        // Escape.
        bool escapeClosed = true;
        Modal::next([&](QWidget *w) {
            // Five clicks lead from page 1 to page 6. The state is noted before each click, so the
            // sixth page is recorded after the loop, where 完 成 takes the place of 下一步.
            for (int i = 0; i < 5; ++i) {
                pagesSeen << guide->currentPage();
                buttonsSeen << visibleButtons(w);
                if (i == 0) {
                    QTest::keyClick(w, Qt::Key_Escape);
                    escapeClosed = !w->isVisible();
                }
                QVERIFY(Modal::clickButton(w, "下一步"));
            }
            pagesSeen << guide->currentPage();
            buttonsSeen << visibleButtons(w);
            QVERIFY(Modal::clickButton(w, "完 成"));
        });
        QCOMPARE(guide->exec(), int(QDialog::Accepted));
        QVERIFY(Modal::allAnswered());
        QVERIFY(!escapeClosed);
        QCOMPARE(pagesSeen, (QList<int>{1, 2, 3, 4, 5, 6}));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(buttonsSeen[i], QStringList{"下一步"});
        QCOMPARE(buttonsSeen[5], QStringList{"完 成"});

        // The next showing starts on page 1 again.
        int firstPage = 0;
        Modal::next([&](QWidget *w) {
            firstPage = guide->currentPage();
            static_cast<QDialog *>(w)->accept();
        });
        guide->exec();
        QCOMPARE(firstPage, 1);
    }

    void everyPageShowsItsPicture()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Ta_gour *guide = f.forms().a_gour();
        // Shown without exec(), so no handler is needed. The pictures are found by name, picture1
        // onwards, whichever page is in front.
        guide->show();
        QStringList descriptions;
        for (int n = 1; n <= Ta_gour::PageCount; ++n) {
            auto *picture = guide->findChild<QLabel *>(QString("picture%1").arg(n));
            QVERIFY(picture);
            const QPixmap pixmap = picture->pixmap();
            QVERIFY(!pixmap.isNull());
            // Drawn, not blank: the picture has more than a couple of colours.
            const QImage image = pixmap.toImage().scaled(60, 40);
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 10, qPrintable(QString("page %1").arg(n)));
            QVERIFY(!picture->accessibleName().isEmpty());
            descriptions << picture->accessibleName();
        }
        // A set drops duplicates, so its size equals the page count just when no two pages share a
        // description.
        QCOMPARE(QSet<QString>(descriptions.begin(), descriptions.end()).size(), Ta_gour::PageCount);
    }

    void lastPageLinksOpenTheSiteAndAMailMessage()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Ta_gour *guide = f.forms().a_gour();
        const Settings settings(f.folder().path());
        QStringList texts;
        Modal::next([&](QWidget *w) {
            for (int i = 0; i < 5; ++i)
                Modal::clickButton(w, "下一步");
            // Has to be read here: five clicks have reached the last page, and 完 成 will hide its
            // labels.
            texts = visibleTexts(w);
            auto *site = w->findChild<QLabel *>("webSiteLink");
            auto *mail = w->findChild<QLabel *>("emailLink");
            QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
            // What a click on each link does.
            emit site->linkActivated(site->text());
            emit mail->linkActivated(mail->text());
            Modal::clickButton(w, "完 成");
        });
        guide->exec();
        QVERIFY(Modal::allAnswered());
        QVERIFY(texts.contains("获取更多信息,请登录:"));
        QVERIFY(texts.contains("提问及错误反馈:"));
        QVERIFY(texts.contains(settings.instantMessaging() + "(QQ)"));
        QVERIFY(texts.join('\n').contains(settings.webSite()));
        QVERIFY(texts.join('\n').contains(settings.supportEmail()));
        // The order is that of the two signals. The mail address is expected with "mailto:" in
        // front of it.
        QCOMPARE(f.shell, (QStringList{"open:" + settings.webSite(), "open:mailto:" + settings.supportEmail()}));
    }

    void aboutBoxShowsTheSameContentEveryTime()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        const Settings settings(f.folder().path());
        QAction *about = f.main()->mainMenu()->command("帮助", "关于");
        QList<QStringList> seen;
        // Opens the box twice to show that a second showing neither repeats nor loses lines.
        for (int i = 0; i < 2; ++i) {
            Modal::next([&](QWidget *w) {
                QCOMPARE(w->windowTitle(), QString("Tandrel CRM"));
                QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
                QCOMPARE(w->minimumSize(), w->maximumSize());
                auto *group = w->findChild<QGroupBox *>("versionGroup");
                QVERIFY(group);
                QCOMPARE(group->title(), QString("版本信息"));
                // Limited to the version group, so the folder names elsewhere in the box do not
                // enter the comparison.
                QStringList texts = visibleTexts(group);
                auto *banner = w->findChild<QLabel *>("banner");
                QVERIFY(banner && !banner->pixmap().isNull());
                auto *status = w->findChild<QStatusBar *>("aboutStatusBar");
                QVERIFY(status && status->isVisible() && status->currentMessage().isEmpty());
                // The web site is plain text here.
                for (QLabel *l : group->findChildren<QLabel *>()) {
                    if (l->text() == settings.webSite())
                        QCOMPARE(l->textFormat(), Qt::PlainText);
                }
                seen << texts;
                static_cast<QDialog *>(w)->reject();
            });
            about->trigger();
            QVERIFY(Modal::allAnswered());
        }
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], (QStringList{"发行版本:", "v2.08", "发行日期:", "2008-11-30", "内部版本:", "20826.39.00",
                                       "官方网站:", settings.webSite()}));
        QCOMPARE(seen[1], seen[0]);
    }

    // The About box says where this run keeps its settings and its data.
    void aboutBoxSaysWhereTheFilesAre()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QTemporaryDir elsewhere;
        Places::Folders folders = Places::current();
        // Moves just the data folder, so the two paths differ and a box that showed one of them
        // twice would fail.
        folders.data = elsewhere.path();
        Places::setCurrent(folders);
        QStringList texts;
        Modal::next([&](QWidget *w) {
            auto *group = w->findChild<QGroupBox *>("placesGroup");
            QVERIFY(group);
            texts = visibleTexts(group);
            static_cast<QDialog *>(w)->reject();
        });
        f.main()->mainMenu()->command("帮助", "关于")->trigger();
        // Restored before the checks below: a failing one returns at once and would leave the
        // changed folder in force for later tests.
        Places::resetCurrent();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(texts, (QStringList{"设置文件夹:", QDir::toNativeSeparators(f.folder().path()), "数据文件夹:",
                                     QDir::toNativeSeparators(elsewhere.path())}));
    }
};

QTEST_MAIN(GuideTest)
#include "tst_guide.moc"
