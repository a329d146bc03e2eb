// Skinned bases: nodes that draw the pictures of a joystick or a button and
// hold the control as a child. The pictures are child sprites, centred on
// the base unless the caller placed them; the base keeps borrowed pointers
// to its children. A sprite or control that already has another parent is
// refused (the call does nothing).
#pragma once

#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"
#include "render/Sprite.h"

namespace eng {

class JoystickSkinnedBase : public Node {
  public:
    static RefPtr<JoystickSkinnedBase> create();
    // Replaces the background picture (the old sprite is removed).
    void setBackgroundSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getBackgroundSprite() const { return background_; }
    void setJoystick(VirtualJoystick* joystick);
    [[nodiscard]] VirtualJoystick* getJoystick() const { return joystick_; }

  private:
    Sprite* background_ = nullptr; // children
    VirtualJoystick* joystick_ = nullptr;
};

// Shows the pressed picture while the button is held, the disabled one while
// the button is hidden, the activated one while a toggleable button is on,
// else the default one (also for a state whose picture is not set). It looks
// at the button every frame while running.
class ButtonSkinnedBase : public Node {
  public:
    static RefPtr<ButtonSkinnedBase> create();
    void setDefaultSprite(Sprite* s);
    void setPressSprite(Sprite* s);
    void setDisabledSprite(Sprite* s);
    void setActivatedSprite(Sprite* s);
    void setButton(VirtualButton* button);
    [[nodiscard]] VirtualButton* getButton() const { return button_; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

  private:
    void replace(Sprite*& slot, Sprite* s);
    [[nodiscard]] bool uses(const Sprite* s) const;
    void refresh();
    Sprite* default_ = nullptr; // children
    Sprite* press_ = nullptr;
    Sprite* disabled_ = nullptr;
    Sprite* activated_ = nullptr;
    VirtualButton* button_ = nullptr;
};

} // namespace eng
