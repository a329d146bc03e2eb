// The How to play screen, from the title: the controls of the input in use
// and what the game asks of the player.
//
// Three tabs choose the input: keys, gamepad, touch (the screen opens on the
// one the player last used). The left column names each action with the
// keys or buttons that do it, or shows the on-screen control that does it
// for touch; the right column shows the real pictures of an astronaut, the
// fuel and shields power-ups and the stars with a line on each.
//
// Back (top left), Escape or the gamepad's B returns to the title; Left and
// Right change the tab.
#pragma once

#include "manager/InputKind.h"
#include "render/LabelBMFont.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

#include <vector>

class HowToPlayLayer : public KeyboardLayer {
  public:
    static constexpr int kBackTag = 6;
    static constexpr int kTabTagBase = 10; // + the tab's InputKind
    static constexpr int kRows = 5;        // turn left, turn right, fire, thrust, pause

    static eng::RefPtr<HowToPlayLayer> create();
    bool init() override;

    [[nodiscard]] InputKind getShownInput() const { return shown; }
    void showInput(InputKind input);
    void backButtonTap(eng::MenuItem* item = nullptr);
    void tabTap(eng::MenuItem* item);

    // What a row shows for the input shown: the key names, or null.
    [[nodiscard]] const eng::LabelBMFont* rowNames(int row) const { return names[row]; }
    // The on-screen control a row shows for touch, or null.
    [[nodiscard]] const eng::Sprite* rowPicture(int row) const { return pictures[row]; }

  protected:
    void onMenuKey(MenuKey key) override;

  private:
    void buildControls(float x, float top, float step);
    void buildGoal(float x, float top, float step);

    eng::Size screenSize;
    InputKind shown = InputKind::Touch;
    eng::MenuItemImage* tabs[3] = {};
    eng::LabelBMFont* names[kRows] = {};
    eng::Sprite* pictures[kRows] = {};
    bool leaving = false;
};
