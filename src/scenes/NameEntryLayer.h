// The name entry: an on-screen keyboard over the screen that opened it (the
// title), for the name the player's records are entered under. Keys for the
// digits, the letters, "-", and a row of Space, Delete and OK; a name of 3
// to 12 characters. A refused name, or a key that would break the rules,
// shows the reason above the keys and keeps the keyboard up.
//
// Every input takes its ordinary path: a tap presses the key under it (the
// keys form one menu, which takes touches before the screen below, and the
// layer swallows every other touch); the arrows (or the d-pad) move the
// focus in space and Enter presses the focused key; typed letters, digits,
// space and "-" go straight into the name, Backspace deletes, and Escape
// leaves with the old name kept. The keyboard opens with the name so far
// and OK focused, so Enter alone keeps it.
#pragma once

#include "records/PlayerName.h"
#include "render/LabelBMFont.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class NameEntryLayer : public KeyboardLayer {
  public:
    static constexpr int kTouchPriority = eng::Menu::kMenuTouchPriority - 2;
    static constexpr int kKeysTag = 1;
    static constexpr int kReasonTag = 2;

    // Called once the keyboard has gone (after OK or Escape).
    using Closed = std::function<void()>;
    static eng::RefPtr<NameEntryLayer> create(Closed closed);
    using KeyboardLayer::init;
    bool init(Closed closed);

    [[nodiscard]] const std::string& getName() const { return name; }
    // Why the last OK or key was refused; nothing while all is well.
    [[nodiscard]] std::optional<PlayerName::Verdict> getRefusal() const { return refusal; }
    [[nodiscard]] eng::MenuItem* getFocusedKey() const { return focus.focused(); }
    // The key that types `c`, or Space, Delete and OK by their words; null if none.
    [[nodiscard]] eng::MenuItem* keyFor(char c) const;
    [[nodiscard]] eng::MenuItem* spaceKey() const { return space; }
    [[nodiscard]] eng::MenuItem* deleteKey() const { return erase; }
    [[nodiscard]] eng::MenuItem* okKey() const { return ok; }

    void type(char c);
    void deleteLast();
    // Keeps the name if it follows the rules and closes; otherwise shows why.
    void confirm();
    // Closes and keeps the old name.
    void cancel();

    void onKeyDown(const std::string& keyName) override;
    bool onTouchBegan(eng::Touch& touch) override;

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    void buildKeys();
    void keyTap(eng::MenuItem* item);
    void refuse(PlayerName::Verdict why);
    void showName();
    void close();
    void finish(float dt = 0);

    Closed closed;
    std::string name;
    std::optional<PlayerName::Verdict> refusal;
    eng::Size screenSize;
    eng::MenuFocus focus;
    std::vector<eng::MenuItem*> keys; // borrowed from the keys' menu; tag = the character, or 0
    eng::MenuItem* space = nullptr;
    eng::MenuItem* erase = nullptr;
    eng::MenuItem* ok = nullptr;
    eng::LabelBMFont* nameLabel = nullptr;
    eng::Sprite* reason = nullptr;
    bool done = false;
};
