#include "Joining.h"
#include "app/SystemFonts.h"

#include <QFontDatabase>
#include <QtTest>

#ifdef TANDREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// The font configuration the program loads itself picks the same fonts as
// the one fontconfig loads on its own, and it is the one text is drawn with.
class SystemFontsTest : public QObject {
    Q_OBJECT

#ifdef TANDREL_HAVE_FONTCONFIG
    // What fontconfig matches for `request` in `config` (the current one when
    // null): the font's file and index, or with `family` its family name.
    static QString match(FcConfig *config, const char *request, bool family = false)
    {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(request));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern *font = FcFontMatch(config, pattern, &result);
        QString found;
        FcChar8 *text = nullptr;
        int index = 0;
        if (font && FcPatternGetString(font, family ? FC_FAMILY : FC_FILE, 0, &text) == FcResultMatch) {
            found = QString::fromUtf8(reinterpret_cast<const char *>(text));
            if (!family && FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
                found += QStringLiteral("#%1").arg(index);
        }
        if (font)
            FcPatternDestroy(font);
        FcPatternDestroy(pattern);
        return found;
    }

    static QString familyOf(const char *request) { return match(nullptr, request, true); }

    // The typeface each character of `text` is drawn with in `font`.
    static QStringList drawnWith(const QFont &font, const QString &text)
    {
        QStringList families;
        for (const QGlyphRun &run : glyphRunsOf(text, font)) {
            for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
                families << run.rawFont().familyName();
        }
        return families;
    }
#endif

private slots:
    void theProgramsConfigurationPicksWhatFontconfigWould()
    {
#ifndef TANDREL_HAVE_FONTCONFIG
        QSKIP("text is drawn without fontconfig here");
#else
        SystemFonts::load();
        FcConfig *loaded = FcConfigGetCurrent();
        FcConfig *standard = FcInitLoadConfigAndFonts();
        QVERIFY(standard);
        QVERIFY(loaded != standard);
        QCOMPARE(FcConfigGetFonts(loaded, FcSetSystem)->nfont, FcConfigGetFonts(standard, FcSetSystem)->nfont);
        for (const char *request : {"sans-serif:lang=zh-cn", "sans-serif:lang=zh-cn:weight=bold", "sans-serif",
                                    "serif", "monospace", "SimSun", "宋体:lang=zh-cn"}) {
            const QString expected = match(standard, request);
            QVERIFY2(!expected.isEmpty(), request);
            QCOMPARE(match(loaded, request), expected);
        }
        FcConfigDestroy(standard);

        // Qt's font database reads the fonts from the loaded configuration
        // instead of loading one of its own.
        QVERIFY(!QFontDatabase::families().isEmpty());
        QCOMPARE(FcConfigGetCurrent(), loaded);
#endif
    }

    // Chinese is drawn with the Simplified Chinese typeface, as a desktop set
    // to Chinese draws it, whatever family the desktop names and whatever
    // the locale (here C, where fontconfig's first CJK typeface is Japanese).
    void chineseIsDrawnWithSimplifiedForms_data()
    {
        // Whether Latin letters keep the family the desktop names.
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("latinKept");
        QTest::newRow("generic family") << QStringLiteral("Sans Serif") << false;
        QTest::newRow("Latin family") << QStringLiteral("DejaVu Sans") << true;
        QTest::newRow("family not installed") << QStringLiteral("No Such Typeface") << false;
    }

    void chineseIsDrawnWithSimplifiedForms()
    {
#ifndef TANDREL_HAVE_FONTCONFIG
        QSKIP("text is drawn without fontconfig here");
#else
        QFETCH(QString, family);
        QFETCH(bool, latinKept);
        if (latinKept && !QFontDatabase::hasFamily(family))
            QSKIP("the Latin typeface is not installed here");
        const QString simplified = familyOf("sans-serif:lang=zh-cn");
        if (simplified.isEmpty() || simplified == familyOf("sans-serif:lang=ja"))
            QSKIP("no typeface here tells Chinese from Japanese letter forms");
        QFont font(family);
        font.setFamilies(SystemFonts::chineseFamilies(family));
        // 骨 and 直 are drawn differently in Simplified Chinese and Japanese.
        QCOMPARE(drawnWith(font, QStringLiteral("骨直")), QStringList(2, simplified));
        QCOMPARE(drawnWith(font, QStringLiteral("A")), QStringList(latinKept ? family : simplified));
#endif
    }
};

QTEST_MAIN(SystemFontsTest)
#include "tst_systemfonts.moc"
