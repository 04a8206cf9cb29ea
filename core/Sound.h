#pragma once

#include <QString>
#include <functional>

// Sounds of the program: a sound file played without waiting, and a short beep
// for refused keys. A missing audio device never blocks or crashes.
namespace Sound {
void play(const QString &file);
void beep(int hertz = 880, int milliseconds = 100);

// Tests record what would sound instead: "play:<file>" or "beep:<hz>:<ms>".
using Recorder = std::function<void(const QString &event)>;
void setRecorder(Recorder recorder);

// The platform's default sound, which serves where the sound module or the
// file is missing. The application installs it: it belongs to the windowing
// system, which this layer does not know.
void setSystemBeep(std::function<void()> beep);
} // namespace Sound
