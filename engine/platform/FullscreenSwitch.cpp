/*
 * Switches the window by one of two routes, with covering_ recording the manual one so that
 * leaving undoes the route that was taken. The manual route saves the window's place in windowed_
 * on entry and reads it back on exit.
 */
#include "platform/FullscreenSwitch.h"

namespace eng {

bool FullscreenSwitch::isFullscreen() const
{
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void FullscreenSwitch::set(bool fullscreen, int waitForFrameMs)
{
    if (fullscreen == isFullscreen()) return;
    if (!fullscreen) {
        if (!covering_) {
            SDL_SetWindowFullscreen(window_, 0);
            return;
        }
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    if (hasWindowManager(waitForFrameMs)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display{};
    // Leaves before any state changes, so a failed query keeps the window as it was and covering_
    // false.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

// A window manager frames a window shortly after it is mapped; until then
// the borders read zero.
bool FullscreenSwitch::hasWindowManager(int waitForFrameMs) const
{
    constexpr int kPollMs = 10;
    for (int waited = 0;; waited += kPollMs) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
            return true;
        }
        // Tested after the borders, so a wait of 0 still looks once without sleeping; 25 looks at
        // 0, 10, 20 and 30 ms.
        if (waited >= waitForFrameMs) return false;
        SDL_PumpEvents();
        SDL_Delay(kPollMs);
    }
}

} // namespace eng
