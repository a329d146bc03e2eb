// The bar over a replay being watched: "REPLAY" and the speed (or "PAUSED")
// at the top right under the HUD's numbers, and the controls Pause/Play,
// Faster, Next and Leave in a row along the bottom edge, clear of the
// play-field's corners where the touch controls sit. The watch moves the bar
// into each scene the replay shows.
//
// It is not a touch delegate: the watch hands it the viewer's fingers and
// keys (the replay's own taps must reach the game, never the bar).
#pragma once

#include "core/Node.h"
#include "input/InputObserver.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "ui/MenuKeys.h"

#include <functional>

class ReplayWatchBar : public eng::Node {
  public:
    enum class Control { PauseOrPlay, Faster, Next, Leave };
    static constexpr int kControls = 4;
    using Pressed = std::function<void(Control)>;

    static eng::RefPtr<ReplayWatchBar> create(eng::Size screen, Pressed pressed);
    bool init(eng::Size screen, Pressed pressed);

    // What the badge and the pause button show.
    void show(bool paused, int speed);
    void onMenuKey(MenuKey key);
    // A finger of the viewer (world space): a control is pressed when the
    // finger lifts on the control it went down on.
    void onTouch(eng::InputObserver::TouchPhase phase, eng::Vec2 world);
    void onHover(eng::Vec2 world) { focus.hover(world); }

    [[nodiscard]] eng::MenuItem* getControl(Control control) const { return controls[int(control)]; }
    [[nodiscard]] eng::MenuItem* getFocused() const { return focus.focused(); }
    [[nodiscard]] eng::Sprite* getBadge() const { return badge; }
    [[nodiscard]] eng::Sprite* getSpeedPicture() const { return speedPicture; }

  private:
    eng::MenuItem* controlAt(eng::Vec2 world) const;

    Pressed pressed;
    eng::MenuItem* controls[kControls] = {};
    // Play's picture while paused, else Pause's (the same control).
    eng::RefPtr<eng::MenuItem> pauseItem;
    eng::RefPtr<eng::MenuItem> playItem;
    eng::Sprite* badge = nullptr;
    eng::Sprite* speedPicture = nullptr;
    eng::MenuFocus focus;
    eng::MenuItem* touched = nullptr;
};
