#pragma once

#include <QObject>
#include <QString>

// The part of the program's sounds that needs the audio libraries: a module
// beside the program (see ModuleLoader), loaded on the first sound.
namespace SoundModule {

// What the module's object does.
class Player {
public:
    virtual ~Player() = default;
    // Plays the sound file, without waiting for it to end.
    virtual void play(const QString &absoluteFile) = 0;
    // A sine tone; the system beep where no audio device plays it.
    virtual void tone(int hertz, int milliseconds) = 0;
};

// The module's file name in the program folder.
QString fileName();

// The module in `folder`, or nullptr with `error` set when it is missing or
// unusable. It stays loaded for the rest of the run.
Player *load(const QString &folder, QString *error);

} // namespace SoundModule

// Changed with the interface above.
#define TANDREL_SOUND_PLAYER_IID "org.tandrel.crm.SoundModule.Player/1"
Q_DECLARE_INTERFACE(SoundModule::Player, TANDREL_SOUND_PLAYER_IID)
