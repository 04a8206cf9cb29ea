/*
 * Plays a sound file or a generated tone and returns without waiting for it to end. Once a
 * recorder is set, both calls hand it a line of text instead and leave the audio device alone.
 * When the file or a suitable device is missing, the platform's own beep stands in.
 */
#include "app/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtMath>

namespace Sound {

namespace {

Recorder &recorder()
{
    static Recorder value;
    return value;
}

// One 16-bit sample per frame, so this fits mono only: 100 ms at 22050 Hz gives 2205 frames, or
// 4410 bytes.
QByteArray tone(const QAudioFormat &format, int hertz, int milliseconds)
{
    const int frames = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(frames * int(sizeof(qint16)), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(12000 * qSin(2 * M_PI * hertz * i / format.sampleRate()));
    return pcm;
}

} // namespace

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

void play(const QString &file)
{
    if (recorder()) {
        recorder()(QStringLiteral("play:") + file);
        return;
    }
    // A missing file sounds the platform's default sound instead.
    const QFileInfo info(file);
    if (!info.isFile()) {
        QApplication::beep();
        return;
    }
    // One effect, owned by the application, serves all calls; a new file replaces the source of
    // the one before.
    static QSoundEffect *effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(qApp);
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect->play();
}

void beep(int hertz, int milliseconds)
{
    if (recorder()) {
        recorder()(QStringLiteral("beep:%1:%2").arg(hertz).arg(milliseconds));
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        QApplication::beep();
        return;
    }
    // The sink and its buffer delete themselves when the tone has played.
    auto *buffer = new QBuffer(qApp);
    buffer->setData(tone(format, hertz, milliseconds));
    buffer->open(QIODevice::ReadOnly);
    auto *sink = new QAudioSink(device, format, buffer);
    // Idle means the buffer has run out. The sink is the buffer's child and goes with it, so
    // deletion is deferred until the sink's own signal has returned.
    QObject::connect(sink, &QAudioSink::stateChanged, buffer, [buffer](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            buffer->deleteLater();
    });
    sink->start(buffer);
}

} // namespace Sound
