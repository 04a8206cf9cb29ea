#include "app/Sound.h"
#include "app/SoundModule.h"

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
        const SoundModule::Functions *module = SoundModule::load(TANDREL_DIST_DIR, &error);
        QVERIFY2(module, qPrintable(error));
        QCOMPARE(module->version, SoundModule::Version);
        // Without an audio device the tone ends in the system beep; the sound
        // file is read by Qt Multimedia's player all the same.
        module->tone(880, 20);
        module->play(TANDREL_DIST_DIR "/ring.wav");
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
        QTest::addColumn<QString>("errorPattern");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("is missing$");
        QTest::newRow("not a library") << QByteArray("not a shared library\n") << QString();
    }
    void unusableModuleIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, errorPattern);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (!content.isEmpty()) {
            QFile file(folder.filePath(SoundModule::fileName()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QString error;
        QVERIFY(!SoundModule::load(folder.path(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QRegularExpression(errorPattern)), qPrintable(error));
    }
};

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
