// Turns SDL input events into the engine's input: the mouse is finger 0,
// touch-screen fingers are fingers 1, 2, ... (in the running scene's world
// space, mapped as its frame is shown in the window), keys
// and gamepads go to KeyboardControls. Gamepads are opened as they appear.
#pragma once

#include "core/Geometry.h"

#include <SDL.h>

#include <map>

namespace eng {

class DesktopInput {
  public:
    explicit DesktopInput(SDL_Window* window);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void handle(const SDL_Event& event);
    // Lifts every finger and key (the window lost focus, so their releases
    // would never arrive).
    void releaseAll();

  private:
    [[nodiscard]] Vec2 mouseToWorld(int x, int y) const;
    [[nodiscard]] Vec2 fingerToWorld(float x, float y) const;
    [[nodiscard]] Vec2 drawableToWorld(Vec2 drawable) const;
    // The engine's id for an SDL finger; 0 when it is not down.
    int fingerId(SDL_FingerID finger) const;
    int addFinger(SDL_FingerID finger);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleGamepadButton(Uint8 button, bool down);

    SDL_Window* window_;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> fingerPositions_;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
};

} // namespace eng
