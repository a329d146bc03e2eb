// The desktop entry: parses the platform options, opens the window
// (default 1280 x 720, resizable, fitted to the display it opens on and no
// smaller than the program's minimum: platform/WindowMemory.h; F11 or
// Alt+Enter toggles fullscreen, also without a window manager:
// platform/FullscreenSwitch.h), installs renderer, audio, store and search
// paths, then owns the blocking loop that calls Director::runFrame once per
// frame, paced to the fixed step (platform/FramePacer.h).
// Window minimised / focus lost -> applicationDidEnterBackground; back ->
// applicationWillEnterForeground. A lost render device reloads textures.
// SIGHUP, SIGINT and SIGTERM end the loop as closing the window does
// (platform/QuitSignals.h), and so does the quit the program is handed
// (Application::applicationCanQuit). The store says its problems on
// standard error. Options: --window WxH, --fullscreen, --frame-log FILE,
// --help, --version, and the program's own (AppIdentity::options) for
// --help. Without its data files or without a display it prints one line
// and returns non-zero; without a sound device it says so on one line and
// plays silently.
#pragma once

#include "platform/AppIdentity.h"
#include "platform/Application.h"

#include <string>

namespace eng {

int runDesktop(Application& app, int argc, char** argv, const AppIdentity& identity);

// Why no window could open, naming the display that was asked for: the
// values of SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null or empty when
// unset) and SDL's own error (may be empty or about something unrelated,
// such as udev, so it is only added after a named video driver).
std::string missingDisplayReason(const char* videoDriver, const char* display, const char* waylandDisplay,
                                 const std::string& sdlError);

// Parses "WxH" (both 1..16384). False on anything else.
bool parseWindowSize(const char* text, int& width, int& height);

} // namespace eng
