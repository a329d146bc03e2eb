#include "platform/WindowMemory.h"

#include "data/UserStore.h"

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
        if (validSide(width) && validSide(height)) {
            state.width = width;
            state.height = height;
        }
    }
    if (!options.sizeGiven && !options.fullscreen) state.fullscreen = store.getBool(kFullscreenKey);
    return state;
}

void WindowMemory::remember(UserStore& store, const WindowState& state)
{
    if (validSide(state.width) && validSide(state.height)) {
        store.setInt(kWidthKey, state.width);
        store.setInt(kHeightKey, state.height);
    }
    store.setBool(kFullscreenKey, state.fullscreen);
    store.flush();
}

} // namespace eng
