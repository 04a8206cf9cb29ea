#include "core/Sound.h"
#include "core/SoundModule.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Sounds come from a module beside the program, loaded on the first sound;
// without a usable module every sound is the system beep and nothing fails.
class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void withoutModuleSoundsAreTheSystemBeep()
    {
        // The test program's folder holds no module.
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + '/' + SoundModule::fileName()));
        Sound::setRecorder({});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Sounds fall back to the system beep: .* is missing$"));
        Sound::beep(880, 100);
        Sound::play(TANDREL_DIST_DIR "/ring.wav");
        Sound::play(QStringLiteral("no-such-sound.wav"));
    }

    void programFolderModuleLoadsAndPlays()
    {
        QString error;
        SoundModule::Player *player = SoundModule::load(TANDREL_DIST_DIR, &error);
        QVERIFY2(player, qPrintable(error));
        // Without an audio device the tone ends in the system beep; the sound
        // file is read by Qt Multimedia's player all the same.
        player->tone(880, 20);
        player->play(TANDREL_DIST_DIR "/ring.wav");
        const auto fileRead = [] {
            for (const QObject *child : QCoreApplication::instance()->children()) {
                if (child->inherits("QSoundEffect") && child->property("status").toInt() == 2)  // Ready
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(fileRead());
    }

    void unusableModuleIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("copyOf");      // or a copy of this file
        QTest::addColumn<QString>("errorPattern");
        QTest::newRow("missing") << QByteArray() << QString() << QStringLiteral("is missing$");
        QTest::newRow("not a library") << QByteArray("not a shared library\n") << QString()
                                       << QStringLiteral("is not a module of the program");
        QTest::newRow("another build") << QByteArray() << QStringLiteral(TANDREL_OTHER_BUILD_SOUND_MODULE)
                                       << QStringLiteral("belongs to another build.*@0\\.0\\.0-other");
        QTest::newRow("another module") << QByteArray() << QStringLiteral(TANDREL_DIST_DIR "/tandrel-pdf.so")
                                        << QStringLiteral("is another module: it is org\\.tandrel\\.crm\\.PdfModule");
    }
    void unusableModuleIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, copyOf);
        QFETCH(QString, errorPattern);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(SoundModule::fileName());
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        if (!copyOf.isEmpty())
            QVERIFY(QFile::copy(copyOf, path));
        QString error;
        QVERIFY(!SoundModule::load(folder.path(), &error));
        // Every refusal names the file.
        QVERIFY2(error.startsWith(path), qPrintable(error));
        QVERIFY2(error.contains(QRegularExpression(errorPattern)), qPrintable(error));
    }
};

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
