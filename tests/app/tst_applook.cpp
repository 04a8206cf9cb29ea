/*
 * Checks what AppLook::install() does to the running application: the arrows on overflow buttons,
 * the overflow button of a menu bar that is too narrow, and the shaping of typed text. The install
 * runs once, before the tests create their widgets. Arrows are judged by measuring where the ink
 * of the drawn icon lies, so no reference pictures are needed.
 */
#include "Joining.h"
#include "app/AppLook.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOption>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The program's look: its own overflow arrows, and what users type drawn
// with shaping.
class AppLookTest : public QObject {
    Q_OBJECT

private:
    // How far the middle of an arrow picture reaches `towards`, beyond its
    // outer parts: arrow heads have their points in the middle.
    static double pointReach(const QImage &image, const QPointF &towards)
    {
        // Swapping x and y gives the axis at right angles for directions along one axis, the kind
        // used here: (1, 0) becomes (0, 1). Its sign does not matter, as the distance from the
        // middle is taken with qAbs.
        const QPointF across(towards.y(), towards.x());
        double middle = 0, middleInk = 0, outer = 0, outerInk = 0;
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                // Pixel centres are mapped to -0.5 to 0.5, so the limits below hold at any size.
                // At 16 pixels, column 0 lies at -0.469.
                const QPointF at((column + 0.5) / image.width() - 0.5, (row + 0.5) / image.height() - 0.5);
                const double alpha = qAlpha(image.pixel(column, row));
                const double along = QPointF::dotProduct(at, towards);
                const double aside = qAbs(QPointF::dotProduct(at, across));
                // The middle band takes four lines at 16 pixels, at 0.031 and 0.094 on either
                // side. Pixels between 0.1 and 0.15 count for neither band.
                if (aside < 0.1) {
                    middle += alpha * along;
                    middleInk += alpha;
                } else if (aside > 0.15) {
                    outer += alpha * along;
                    outerInk += alpha;
                }
            }
        }
        // Compares the average positions of the ink, weighted by opacity. A band without ink gives
        // 0, which fails the check and avoids dividing by zero.
        return middleInk && outerInk ? middle / middleInk - outer / outerInk : 0;
    }

private slots:
    void initTestCase() { AppLook::install(); }

    void overflowArrowsPointTheWayTheItemsGo_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPointF>("towards");
        QTest::newRow("menu bar, left to right") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                                 << int(Qt::LeftToRight) << QPointF(1, 0);
        QTest::newRow("menu bar, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                                 << int(Qt::RightToLeft) << QPointF(-1, 0);
        QTest::newRow("vertical tool bar") << int(QStyle::SP_ToolBarVerticalExtensionButton) << int(Qt::LeftToRight)
                                           << QPointF(0, 1);
    }

    void overflowArrowsPointTheWayTheItemsGo()
    {
        QFETCH(int, which);
        QFETCH(int, direction);
        QFETCH(QPointF, towards);
        QStyleOption option;
        option.direction = Qt::LayoutDirection(direction);
        const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(which), &option);
        QVERIFY(!icon.isNull());
        for (const int side : {16, 32}) {
            const QImage image = icon.pixmap(side, side).toImage();
            const double reach = pointReach(image, towards);
            // A reach of 0.05 is a share of the side: 0.8 pixels at 16 and 1.6 at 32. An arrow
            // pointing the wrong way gives a negative value.
            QVERIFY2(reach > 0.05, qPrintable(QStringLiteral("reach %1 at %2 px").arg(reach).arg(side)));
        }
    }

    void aNarrowMainWindowShowsTheMenuBarsOverflowButton()
    {
        // The menus that do not fit are reached through the overflow button,
        // which shows the program's own arrows.
        QMainWindow window;
        for (const QString &title : {QStringLiteral("文件"), QStringLiteral("客户"), QStringLiteral("公司"),
                                     QStringLiteral("活动"), QStringLiteral("分析"), QStringLiteral("产品")})
            window.menuBar()->addMenu(title)->addAction(title);
        window.resize(60, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *overflow = window.menuBar()->findChild<QToolButton *>();
        QVERIFY(overflow);
        QVERIFY(overflow->isVisible());
        QVERIFY(!overflow->icon().isNull());
    }

    void whatIsTypedIsShaped()
    {
        // A name typed in Arabic letters joins them.
        QLineEdit field;
        // A widget that was never shown may not have its final font yet; this makes the style
        // apply it now.
        field.ensurePolished();
        QVERIFY(!(field.font().styleStrategy() & QFont::PreferNoShaping));
        bool drawable = false;
        const bool joined = drawnJoined(QStringLiteral("سلام"), field.font(), &drawable);
        if (!drawable)
            QSKIP("no font here has Arabic letters");
        QVERIFY(joined);
    }
};

QTEST_MAIN(AppLookTest)
#include "tst_applook.moc"
