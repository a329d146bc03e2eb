// The in-game touch panel (tag 6000 of the game scene): a left/right d-pad
// at the bottom left, fire and thrust buttons at the bottom right, a pause
// button at the bottom centre and the "Ready" picture shown when a ship
// arrives. The ship reads the d-pad and both buttons every frame; the layer
// keeps the d-pad picture in step with the pressed side and opens the pause
// menu. While on screen its controls are bound to the keyboard and gamepad.
//
// The controls fit the input in use: a key or gamepad button fades the
// d-pad, fire, thrust and pause buttons out over kFadeSeconds, and the next
// touch or click anywhere fades them back in; a faded control still answers
// that touch. Fire and thrust show pictograms of what they do.
//
// The player's options size the d-pad, fire and thrust in three steps
// (their distance from the screen's corners grows with them), set how
// opaque they rest, and swap the sides for a left-handed layout; the
// defaults are the classic places.
#pragma once

#include "core/Layer.h"
#include "input/KeyboardControls.h"
#include "input/SkinnedControls.h"
#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"
#include "manager/PlayEvents.h"
#include "render/LabelBMFont.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"

#include <cstdint>
#include <string>
#include <vector>

class ControllerLayer : public eng::Layer, public eng::KeyListener {
  public:
    static constexpr float kFadeSeconds = 0.3f;
    // Ahead of the controls, so it sees every touch first (and takes none).
    static constexpr int kTouchWatchPriority = -20;

    static constexpr int kReadyTag = 5000;
    static constexpr int kReadyZ = 120;
    // Under "Ready" in key or gamepad play: the fire and thrust inputs.
    static constexpr int kReadyPromptTag = 5001;
    static constexpr int kDpadTag = 4001;
    static constexpr int kPauseTag = 4002;
    static constexpr int kFireTag = 4003;
    static constexpr int kThrustTag = 4004;
    static constexpr int kControlZ = 100;
    // Node tags of the d-pad picture sprite: which side it shows.
    static constexpr int kDpadPictureCentre = 0;
    static constexpr int kDpadPictureLeft = 2;
    static constexpr int kDpadPictureRight = 4;

    static eng::RefPtr<ControllerLayer> create();
    // Where the pause button's press goes; borrowed from the game scene.
    void setPlayEvents(PlayEvents* events) { playEvents = events; }
    bool init() override;

    virtual eng::VirtualJoystick* getDpad() const { return dpad.get(); }
    virtual void setDpad(eng::VirtualJoystick* j) { dpad = eng::RefPtr(j); }
    virtual eng::JoystickSkinnedBase* getDpadBase() const { return dpadBase.get(); }
    virtual void setDpadBase(eng::JoystickSkinnedBase* b) { dpadBase = eng::RefPtr(b); }
    virtual eng::VirtualButton* getPauseButton() const { return pauseButton.get(); }
    virtual void setPauseButton(eng::VirtualButton* b) { pauseButton = eng::RefPtr(b); }
    // Fire.
    virtual eng::VirtualButton* getBbutton() const { return bButton.get(); }
    virtual void setBbutton(eng::VirtualButton* b) { bButton = eng::RefPtr(b); }
    // Thrust.
    virtual eng::VirtualButton* getAbutton() const { return aButton.get(); }
    virtual void setAbutton(eng::VirtualButton* b) { aButton = eng::RefPtr(b); }

    // Every 1/60 s: d-pad picture and pause button. The node is not used.
    void applyController(eng::VirtualJoystick* joystick, eng::Node* node, float dt);
    // The "Ready" picture: show, blink 8 times over 2.0 s, hide. Once a key
    // or gamepad button has been pressed in this run, the line under it
    // names the keys (or the gamepad's buttons) that fire and thrust.
    void blinkReady();
    // The prompt's key names (fire, thrust) while it blinks; empty otherwise.
    [[nodiscard]] std::vector<std::string> readyPromptKeys() const;

    ~ControllerLayer() override;
    void onEnter() override;
    void onExit() override;
    void onKeyDown(const std::string& keyName) override;
    bool onTouchBegan(eng::Touch& touch) override;
    // The on-screen controls are shown (not faded for keyboard play).
    [[nodiscard]] bool touchControlsShown() const { return touchControls; }

  private:
    void controllerTick(float dt);
    [[nodiscard]] eng::Vec2 place(eng::Vec2 fromCorner, bool rightSide) const;
    void addDpad(bool tablet);
    eng::RefPtr<eng::VirtualButton> addButton(eng::Vec2 position, eng::Size area, float radius, const char* picture,
                                              const char* pressedPicture, int tag);
    void showDpadPicture(const char* phoneName, const char* tabletName, int tag);
    // Asks the game scene for its pause menu.
    void openPauseMenu();
    void showTouchControls(bool shown);
    void addReadyPrompt();
    [[nodiscard]] std::vector<eng::Node*> touchControlPictures() const;

    eng::SpriteBatchNode* spriteBatch = nullptr; // child
    eng::Sprite* readyText = nullptr;            // child of the batch (or of the layer)
    eng::Node* readyPrompt = nullptr;            // child
    eng::LabelBMFont* promptKeys[2] = {};        // fire, thrust; children of the prompt
    eng::Size screenSize;
    eng::RefPtr<eng::VirtualJoystick> dpad;
    eng::RefPtr<eng::JoystickSkinnedBase> dpadBase;
    eng::RefPtr<eng::VirtualButton> pauseButton;
    eng::RefPtr<eng::VirtualButton> bButton;
    eng::RefPtr<eng::VirtualButton> aButton;
    bool touchControls = true;
    // The player's choices, read when the layer is made.
    float controlScale = 1;
    std::uint8_t shownOpacity = 255;
    bool leftHanded = false;
    PlayEvents* playEvents = nullptr; // borrowed from the game scene
};
