#include "core/Sound.h"

#include "core/Places.h"
#include "core/SoundModule.h"

#include <QFileInfo>

namespace Sound {

namespace {

Recorder &recorder()
{
    static Recorder value;
    return value;
}

std::function<void()> &systemBeep()
{
    static std::function<void()> value;
    return value;
}

void platformSound()
{
    if (systemBeep())
        systemBeep()();
}

// The sound module among the program's modules, loaded on the first sound; without it
// every sound is the platform's default sound.
SoundModule::Player *module()
{
    static SoundModule::Player *const player = [] {
        QString error;
        SoundModule::Player *loaded = SoundModule::load(Places::current().modules, &error);
        if (!loaded)
            qWarning("Sounds fall back to the system beep: %s", qPrintable(error));
        return loaded;
    }();
    return player;
}

} // namespace

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

void setSystemBeep(std::function<void()> beep)
{
    systemBeep() = std::move(beep);
}

void play(const QString &file)
{
    if (recorder()) {
        recorder()(QStringLiteral("play:") + file);
        return;
    }
    // A missing file sounds the platform's default sound instead.
    const QFileInfo info(Places::find(file));
    if (!info.isFile() || !module()) {
        platformSound();
        return;
    }
    module()->play(info.absoluteFilePath());
}

void beep(int hertz, int milliseconds)
{
    if (recorder()) {
        recorder()(QStringLiteral("beep:%1:%2").arg(hertz).arg(milliseconds));
        return;
    }
    if (!module()) {
        platformSound();
        return;
    }
    module()->tone(hertz, milliseconds);
}

} // namespace Sound
