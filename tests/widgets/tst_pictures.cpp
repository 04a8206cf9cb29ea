/*
 * Draws SVG resources through Pictures::pixmap and Pictures::icon and checks both the size of the
 * result and that something visible was drawn. The expected size comes from the test row or, when
 * the row gives none, from QSvgRenderer reading the same file. Rows with a size go on to check the
 * icon at two sizes, enabled and disabled.
 */
#include "widgets/Pictures.h"

#include <QSvgRenderer>
#include <QtTest>

// The program's own pictures are drawn at the size they are shown, without
// Qt's picture plugins.
class PicturesTest : public QObject {
    Q_OBJECT

    static bool hasInk(const QImage &image)
    {
        // One pixel that is not fully transparent is enough; a null image has no rows to scan and
        // gives false.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
        }
        return false;
    }

private slots:
    void drawnAtTheSizeShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // A default QSize is -1 by -1, so isValid() is false and the icon checks are skipped.
        QTest::newRow("banner at its own size") << QStringLiteral(":/icons/banner_list.svg") << QSize();
        QTest::newRow("navigation icon") << QStringLiteral(":/icons/customer.svg") << QSize(40, 40);
    }

    void drawnAtTheSizeShown()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QSize expected = size.isValid() ? size : QSvgRenderer(file).defaultSize();
        QVERIFY(!expected.isEmpty());

        const QPixmap picture = Pictures::pixmap(file, size);
        // Compared in device-independent units: 80 by 80 pixels at ratio 2 still count as 40 by
        // 40.
        QCOMPARE(picture.deviceIndependentSize().toSize(), expected);
        QVERIFY(hasInk(picture.toImage()));

        if (size.isValid()) {
            const QIcon icon = Pictures::icon(file);
            QVERIFY(!icon.isNull());
            for (const QSize shown : {QSize(16, 16), size}) {
                QCOMPARE(icon.actualSize(shown), shown);
                const QImage normal = icon.pixmap(shown).toImage();
                QCOMPARE(normal.size(), shown);
                QVERIFY(hasInk(normal));
                // Greyed where a button is disabled.
                const QImage disabled = icon.pixmap(shown, QIcon::Disabled).toImage();
                QVERIFY(hasInk(disabled));
                QVERIFY(disabled != normal);
            }
        }
    }

    void aMissingPictureIsEmpty()
    {
        QVERIFY(Pictures::pixmap(QStringLiteral(":/icons/no-such-picture.svg")).isNull());
        QVERIFY(Pictures::icon(QStringLiteral(":/icons/no-such-picture.svg")).isNull());
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
