// The sound module: sound files and tones through Qt Multimedia.
#include "core/SoundModule.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtMath>

namespace {

// Makes a sine wave in one channel of 16-bit samples, the format playTone() sets up. At 22050
// samples a second, 100 ms give 2205 samples, or 4410 bytes. The height of 12000 stays well inside
// the 32767 that a sample can hold.
QByteArray tone(const QAudioFormat &format, int hertz, int milliseconds)
{
    const int frames = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(frames * int(sizeof(qint16)), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(12000 * qSin(2 * M_PI * hertz * i / format.sampleRate()));
    return pcm;
}

void playFile(const QString &absoluteFile)
{
    // One effect serves every call. It is made on the first one, when qApp exists to own it.
    static QSoundEffect *effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(qApp);
    effect->setSource(QUrl::fromLocalFile(absoluteFile));
    effect->play();
}

void playTone(int hertz, int milliseconds)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // tone() can fill only this sample format, so a device that does not take it gets the system
    // beep instead.
    if (device.isNull() || !device.isFormatSupported(format)) {
        QApplication::beep();
        return;
    }
    // The sink and its buffer delete themselves when the tone has played.
    auto *buffer = new QBuffer(qApp);
    buffer->setData(tone(format, hertz, milliseconds));
    buffer->open(QIODevice::ReadOnly);
    // The buffer is the sink's parent, so deleting the buffer takes the sink with it.
    auto *sink = new QAudioSink(device, format, buffer);
    // Connected before start() so that no change of state is missed. Idle means the buffer has run
    // out. deleteLater() is needed because the sink is still sending this signal.
    QObject::connect(sink, &QAudioSink::stateChanged, buffer, [buffer](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            buffer->deleteLater();
    });
    sink->start(buffer);
}

class MultimediaSound final : public QObject, public SoundModule::Player {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TANDREL_SOUND_PLAYER_IID "@" TANDREL_BUILD_VERSION)
    Q_INTERFACES(SoundModule::Player)

public:
    void play(const QString &absoluteFile) override { playFile(absoluteFile); }
    void tone(int hertz, int milliseconds) override { playTone(hertz, milliseconds); }
};

} // namespace

#include "MultimediaSound.moc"
