/*
 * Routes SDL events to two receivers: pointer events become numbered touches for the
 * TouchDispatcher, while keys and gamepads go to KeyboardControls. Positions pass from window
 * points or 0..1 finger coordinates to drawable pixels with y up, and from there through the
 * renderer to the running scene's world. The maps of fingers, their last positions and open
 * gamepads persist between events, so that a move or release finds its touch again and releaseAll
 * can cancel what is still down. The entries change before the dispatcher is called, so a callback
 * sees the new state.
 */
#include "platform/DesktopInput.h"

#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "render/Renderer.h"

#include <utility>

namespace eng {

namespace {

struct PadButton {
    SDL_GameControllerButton sdl;
    GamepadButton engine;
};
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
};

TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }

} // namespace

DesktopInput::DesktopInput(SDL_Window* window) : window_(window) {}

// Has to run before SDL_Quit; runDesktop sees to that by ending its session's scope first.
DesktopInput::~DesktopInput()
{
    for (const auto& [id, pad] : gamepads_)
        SDL_GameControllerClose(pad);
}

void DesktopInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID; the same touch
        // also comes as a finger event and would otherwise count twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // A release outside the window may never have arrived.
        if (mouseDown_) touches().touchCancelled(kMouseFinger, lastMouse_);
        mouseDown_ = true;
        lastMouse_ = mouseToWorld(event.button.x, event.button.y);
        touches().touchBegan(kMouseFinger, lastMouse_);
        break;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        const Vec2 world = mouseToWorld(event.motion.x, event.motion.y);
        // Told before the button check, so that hovering with no button held is reported too.
        KeyboardControls::instance().pointerMoved(world);
        if (!mouseDown_) break;
        lastMouse_ = world;
        touches().touchMoved(kMouseFinger, lastMouse_);
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        touches().touchEnded(kMouseFinger, mouseToWorld(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN: {
        // A finger that is already down keeps its id; 0 can mean "not down" because addFinger
        // counts from 1.
        if (fingerId(event.tfinger.fingerId) != 0) break;
        const int id = addFinger(event.tfinger.fingerId);
        fingerPositions_[id] = fingerToWorld(event.tfinger.x, event.tfinger.y);
        touches().touchBegan(id, fingerPositions_[id]);
        break;
    }
    case SDL_FINGERMOTION: {
        const int id = fingerId(event.tfinger.fingerId);
        if (id == 0) break;
        fingerPositions_[id] = fingerToWorld(event.tfinger.x, event.tfinger.y);
        touches().touchMoved(id, fingerPositions_[id]);
        break;
    }
    case SDL_FINGERUP: {
        const int id = fingerId(event.tfinger.fingerId);
        if (id == 0) break;
        // Forgotten before touchEnded runs, so a callback that leads to releaseAll cannot cancel
        // the same touch as well.
        fingers_.erase(event.tfinger.fingerId);
        fingerPositions_.erase(id);
        touches().touchEnded(id, fingerToWorld(event.tfinger.x, event.tfinger.y));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but in the removal event it is an instance id, so the
        // map is keyed by the instance id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same controller; closing here gives back only the extra one,
            // and the stored pointer stays open.
            if (gamepads_.count(id) != 0)
                SDL_GameControllerClose(pad);
            else
                gamepads_[id] = pad;
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = gamepads_.find(event.cdevice.which); it != gamepads_.end()) {
            SDL_GameControllerClose(it->second);
            gamepads_.erase(it);
            // KeyboardControls is not told which pad an input came from, so the removed pad's
            // inputs cannot be released alone.
            KeyboardControls::instance().releaseAll();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleGamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            // Full right, 32767, gives exactly 1; full left, -32768, gives a hair beyond -1.
            KeyboardControls::instance().gamepadStickX(float(event.caxis.value) / 32767.0f);
        }
        break;
    default:
        break;
    }
}

void DesktopInput::releaseAll()
{
    if (mouseDown_) {
        // Once this is cleared, a button release that still arrives later is ignored instead of
        // ending a cancelled touch.
        mouseDown_ = false;
        touches().touchCancelled(kMouseFinger, lastMouse_);
    }
    // Both maps are emptied before the first callback, and the loop walks a local copy, so a
    // callback that changes the maps cannot upset it.
    const auto fingers = std::exchange(fingerPositions_, {});
    fingers_.clear();
    for (const auto& [id, position] : fingers)
        touches().touchCancelled(id, position);
    KeyboardControls::instance().releaseAll();
}

// Mouse coordinates are window points; a click means the centre of the
// pixel under the pointer.
Vec2 DesktopInput::mouseToWorld(int x, int y) const
{
    int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    const float sx = windowW > 0 ? float(pixelsW) / float(windowW) : 1.0f;
    const float sy = windowH > 0 ? float(pixelsH) / float(windowH) : 1.0f;
    // With a 1280x720 window on 2560x1440 pixels, a click at (0, 0) becomes (1, 1439): half a
    // point in from the top-left, scaled by 2, with y flipped.
    return drawableToWorld({(float(x) + 0.5f) * sx, float(pixelsH) - (float(y) + 0.5f) * sy});
}

// Finger coordinates are 0..1 across the window, from its top-left.
Vec2 DesktopInput::fingerToWorld(float x, float y) const
{
    int pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    // On 1000x800 pixels, (0.25, 0.25) becomes (250, 600), as y is counted from the bottom here.
    return drawableToWorld({x * float(pixelsW), (1.0f - y) * float(pixelsH)});
}

// Drawable pixels (y up) go through the placement the running scene's frame
// is shown with, so a click lands where the player sees it.
Vec2 DesktopInput::drawableToWorld(Vec2 drawable) const
{
    const Director& director = Director::instance();
    const Renderer* renderer = director.getRenderer();
    return renderer != nullptr ? renderer->outputToWorld(director.getRunningScene(), drawable) : drawable;
}

int DesktopInput::fingerId(SDL_FingerID finger) const
{
    const auto it = fingers_.find(finger);
    return it == fingers_.end() ? 0 : it->second;
}

// The lowest free id from 1 up, so ids stay small and are reused.
int DesktopInput::addFinger(SDL_FingerID finger)
{
    // With 1, 2 and 3 down and 2 lifted, the next finger gets 2. The search looks in
    // fingerPositions_, which the caller fills, so a position must be stored under the returned id
    // before the next call.
    int id = 1;
    while (fingerPositions_.count(id) != 0)
        ++id;
    fingers_[finger] = id;
    return id;
}

void DesktopInput::handleKey(const SDL_KeyboardEvent& key, bool down)
{
    // Key repeats are dropped, so a held key gives one keyDown. Keys are told apart by SDL's name
    // for them, and a key without a name is ignored.
    if (key.repeat != 0) return;
    const char* name = SDL_GetKeyName(key.keysym.sym);
    if (name == nullptr || name[0] == '\0') return;
    if (down)
        KeyboardControls::instance().keyDown(name);
    else
        KeyboardControls::instance().keyUp(name);
}

void DesktopInput::handleGamepadButton(Uint8 button, bool down)
{
    // A button missing from kPadButtons matches no entry and does nothing.
    for (const PadButton& entry : kPadButtons) {
        if (entry.sdl == button) KeyboardControls::instance().gamepadButton(entry.engine, down);
    }
}

} // namespace eng
