#pragma once

#include <QString>

// The part of the program's sounds that needs the audio libraries: a module
// beside the program (see ModuleLoader), loaded on the first sound.
namespace SoundModule {

inline constexpr int Version = 1;
inline constexpr char EntryPoint[] = "tandrelSoundFunctions";

struct Functions {
    int version;  // Version of the module's build; another one is not used
    void (*play)(const QString &absoluteFile);
    void (*tone)(int hertz, int milliseconds);
};

// The module's file name in the program folder.
QString fileName();

// The module in `folder`, or nullptr with `error` set when it is missing or
// unusable. It stays loaded for the rest of the run.
const Functions *load(const QString &folder, QString *error);

} // namespace SoundModule
