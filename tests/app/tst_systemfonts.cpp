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
    static QString match(FcConfig *config, const char *request)
    {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(request));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern *font = FcFontMatch(config, pattern, &result);
        QString found;
        FcChar8 *file = nullptr;
        int index = 0;
        if (font && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            found = QStringLiteral("%1#%2").arg(QString::fromUtf8(reinterpret_cast<const char *>(file))).arg(index);
        }
        if (font)
            FcPatternDestroy(font);
        FcPatternDestroy(pattern);
        return found;
    }

    // The configuration files read but not in use (fontconfig's templates).
    static int unusedFiles(FcConfig *config)
    {
        FcConfigFileInfoIter it;
        FcConfigFileInfoIterInit(config, &it);
        int unused = 0;
        do {
            FcChar8 *name = nullptr;
            FcChar8 *description = nullptr;
            FcBool enabled = FcTrue;
            if (FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) {
                if (!enabled)
                    ++unused;
                FcStrFree(name);
                FcStrFree(description);
            }
        } while (FcConfigFileInfoIterNext(config, &it));
        return unused;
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
        // The templates not in use are not read.
        QCOMPARE(unusedFiles(loaded), 0);
        if (unusedFiles(standard) == 0)
            qInfo("fontconfig found no templates here to leave out");
        FcConfigDestroy(standard);

        // Qt's font database reads the fonts from the loaded configuration
        // instead of loading one of its own.
        QVERIFY(!QFontDatabase::families().isEmpty());
        QCOMPARE(FcConfigGetCurrent(), loaded);
#endif
    }
};

QTEST_MAIN(SystemFontsTest)
#include "tst_systemfonts.moc"
