#pragma once

// The system's font configuration, loaded for the whole program before the
// first text is measured.
namespace SystemFonts {

// fontconfig's own start-up also reads every configuration template that is
// not in use (some 40 files, for its listing tools), a good part of the font
// set-up of each start. This loads the configuration in use, the same files
// in the same order, and hands it to everything that draws text. Where it
// cannot (no fontconfig, no configuration file), fontconfig loads its own as
// usual.
void load();

} // namespace SystemFonts
