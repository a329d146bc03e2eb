// The desktop window's size and full-screen state, remembered across runs
// in the store under keys of the platform's own ("DesktopWindow..."), so
// the game's settings are never touched.
//
// On start the remembered state is used unless the command line says
// otherwise: --window WxH opens a window of that size (not full screen),
// --fullscreen opens full screen (a remembered window size still applies
// when the player leaves it). A stored size that is missing, not positive
// or larger than a window side may be is ignored. The size saved is the
// window's last size outside full screen.
#pragma once

#include "platform/DesktopOptions.h"

namespace eng {

class UserStore;

struct WindowState {
    int width = 1280, height = 720; // window points, outside full screen
    bool fullscreen = false;
    constexpr bool operator==(const WindowState&) const = default;
};

class WindowMemory {
  public:
    static WindowState recall(const UserStore& store, const DesktopOptions& options);
    // Stores and flushes the state (a failed write only loses the memory).
    static void remember(UserStore& store, const WindowState& state);
};

} // namespace eng
