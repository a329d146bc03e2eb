/*
 * Restores, places and stores the desktop window's state. Recalling starts from the options and
 * lets stored values in only where the command line left room, fitting turns a size into a centred
 * rectangle on a display, and remembering writes the state back. Width and height pass the same
 * range check in both directions.
 */
#include "platform/WindowMemory.h"

#include "data/UserStore.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

constexpr const char* kWidthKey = "DesktopWindowWidth";
constexpr const char* kHeightKey = "DesktopWindowHeight";
constexpr const char* kFullscreenKey = "DesktopFullscreen";

bool validSide(int side) { return side >= 1 && side <= DesktopOptions::kMaxWindowSide; }

} // namespace

WindowState WindowMemory::recall(const UserStore& store, const DesktopOptions& options)
{
    WindowState state{options.width, options.height, options.fullscreen};
    if (!options.sizeGiven) {
        const int width = store.getInt(kWidthKey);
        const int height = store.getInt(kHeightKey);
        // One bad side drops both, so a stored width is never paired with a default height.
        if (validSide(width) && validSide(height)) {
            state.width = width;
            state.height = height;
        }
    }
    if (!options.sizeGiven && !options.fullscreen) state.fullscreen = store.getBool(kFullscreenKey);
    return state;
}

WindowRect WindowMemory::fit(int width, int height, const WindowRect& usable, int minWidth, int minHeight)
{
    const int roomWidth = std::max(1, usable.width - 2 * kFrameSide);
    const int roomHeight = std::max(1, usable.height - kFrameTop - kFrameSide);
    width = std::max(1, width);
    height = std::max(1, height);
    // For example, a usable area of 1280x720 leaves room for 1264x672. A 1920x1080 window is
    // limited by height there: 1920 * 672 / 1080 gives 1194x672. The products are 64-bit so that
    // large sides do not overflow.
    if (width > roomWidth || height > roomHeight) {
        // The whole-number form of min(roomWidth / width, roomHeight / height).
        if (std::int64_t(roomWidth) * height <= std::int64_t(roomHeight) * width) {
            height = std::max(1, int(std::int64_t(height) * roomWidth / width));
            width = roomWidth;
        } else {
            width = std::max(1, int(std::int64_t(width) * roomHeight / height));
            height = roomHeight;
        }
    }
    // The minimum is capped by the room, so this may change the shape but cannot push the window
    // past it.
    width = std::max(width, std::min(minWidth, roomWidth));
    height = std::max(height, std::min(minHeight, roomHeight));
    // Window managers put the frame's corner where the window is asked to go.
    return {usable.x + (usable.width - (width + 2 * kFrameSide)) / 2,
            usable.y + (usable.height - (height + kFrameTop + kFrameSide)) / 2, width, height};
}

void WindowMemory::remember(UserStore& store, const WindowState& state)
{
    // An invalid size leaves the stored one as it was; the full-screen flag is saved regardless.
    if (validSide(state.width) && validSide(state.height)) {
        store.setInt(kWidthKey, state.width);
        store.setInt(kHeightKey, state.height);
    }
    store.setBool(kFullscreenKey, state.fullscreen);
    store.flush();
}

} // namespace eng
