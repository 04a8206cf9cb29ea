#pragma once

// The look the program sets up once, right after the application object
// exists (and the system's fonts are loaded): the platform's own style with a
// few pictures of its own, the typeface of the Chinese interface, and the font
// of the program's own captions.
namespace AppLook {

void install();

} // namespace AppLook
