// Takes the desktop window in and out of full screen.
//
// With a window manager SDL's desktop full screen does it. Without one (a
// bare X server, a kiosk) SDL's request is never carried out: the X window
// keeps its size while SDL reports the screen's, so the picture would be laid
// out for a screen it does not cover. There the switch makes the window
// borderless and moves it over the whole display itself, and puts it back
// afterwards. A window manager is recognised by the frame it draws around the
// window (SDL_GetWindowBordersSize); one that draws none is treated as none,
// which still gives a window covering the display.
#pragma once

#include <SDL.h>

namespace eng {

class FullscreenSwitch {
  public:
    explicit FullscreenSwitch(SDL_Window* window) : window_(window) {}

    [[nodiscard]] bool isFullscreen() const;
    // waitForFrameMs: how long to wait for a window manager to frame a window
    // that was only just opened (0 for a window that has been up a while).
    void set(bool fullscreen, int waitForFrameMs = 0);

  private:
    [[nodiscard]] bool hasWindowManager(int waitForFrameMs) const;

    SDL_Window* window_;    // borrowed
    bool covering_ = false; // full screen made by hand (no window manager)
    SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
};

} // namespace eng
