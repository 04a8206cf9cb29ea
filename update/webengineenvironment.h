#pragma once

// Qt WebEngine reads these variables once, when it starts; they must be set
// before the application object exists.
namespace WebEngineEnvironment {

inline constexpr char SandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
inline constexpr char ChromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
inline constexpr char SoftwareRenderingFlags[] = "--disable-gpu";

bool runningAsRoot();

// Chromium refuses to start its sandbox as root, so the sandbox is switched off
// then. Rendering without the GPU keeps the help working on machines without
// one. A value that the user has set already is left alone.
void prepare(bool asRoot);

} // namespace WebEngineEnvironment
