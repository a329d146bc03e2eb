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
//
// A remembered size is fitted to the display the window opens on (fit): a
// window larger than the display's usable area would open with its title
// bar and its edges off the screen.
#pragma once

#include "platform/DesktopOptions.h"

namespace eng {

class UserStore;

struct WindowState {
    int width = 1280, height = 720; // window points, outside full screen
    bool fullscreen = false;
    constexpr bool operator==(const WindowState&) const = default;
};

// A window on the desktop: the position asked for (where a window manager
// puts its frame's top-left corner) and the client area's size.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const WindowRect&) const = default;
};

class WindowMemory {
  public:
    // Room a window manager's frame takes beside the client area: its title
    // bar above, a border on the other sides.
    static constexpr int kFrameTop = 40;
    static constexpr int kFrameSide = 8;

    // Where a window of width x height goes on a display whose usable area
    // (without panels) is `usable`: as large as asked if it fits there with
    // its frame, else shrunk to fit keeping its shape; then grown to the
    // minimum where the display has room for it; centred on the display with
    // its frame.
    static WindowRect fit(int width, int height, const WindowRect& usable, int minWidth, int minHeight);
    static WindowState recall(const UserStore& store, const DesktopOptions& options);
    // Stores and flushes the state (a failed write only loses the memory).
    static void remember(UserStore& store, const WindowState& state);
};

} // namespace eng
