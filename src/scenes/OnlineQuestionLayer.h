// The one question before any run leaves the machine: publish your runs
// under your name at this server? Yes, Not now (asked again after the next
// run) or Never (Options can still turn it on). Over the screen that opened
// it (the title), which ignores its own buttons while it is up.
//
// Touch: the three answers are buttons, and the layer swallows every other
// touch. Keys and gamepad: Left and Right move the focus, Enter answers,
// Escape (or the pad's B) is Not now.
#pragma once

#include "records/OnlineBoards.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "ui/KeyboardLayer.h"

#include <functional>

class OnlineQuestionLayer : public KeyboardLayer {
  public:
    static constexpr int kTouchPriority = eng::Menu::kMenuTouchPriority - 2;

    // Called once the question has gone, with the answer given.
    using Closed = std::function<void()>;
    static eng::RefPtr<OnlineQuestionLayer> create(Closed closed);
    using KeyboardLayer::init;
    bool init(Closed closed);

    void answer(OnlineBoards::Answer answer);
    [[nodiscard]] eng::MenuItem* answerButton(OnlineBoards::Answer answer) const;
    [[nodiscard]] eng::MenuItem* getFocused() const { return focus.focused(); }

    bool onTouchBegan(eng::Touch& touch) override;

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    Closed closed_;
    eng::MenuFocus focus;
    eng::MenuItem* buttons[3] = {};
    bool done = false;
};
