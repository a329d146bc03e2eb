// The options beyond the title's two switches, on two pages.
//
// General: the music and effects levels (0..10), the language (the
// system's, English or Japanese; it shows from the next scene on), the size
// and opacity of the touch controls (three steps each), the left-handed
// layout, Defaults (every option of both pages back to its default) and
// Controls (the second page).
// Controls: the two keys and the gamepad button of each action. Choosing a
// cell waits for the next key (Escape cancels, Delete or Backspace clears a
// second key) or gamepad button (Escape or the pad's Back cancels); an input
// that another action holds is refused and the line below says which
// action holds it. Reset keys brings the default keys and buttons back.
//
// Online: whether the player's runs are published on the online boards
// (off until the player says yes), and the server they go to (set with
// --server URL on the desktop; the browser's is the server it came from).
//
// Every change is stored at once (PlayerOptions) and the audio levels and
// keys take effect at once. Back leaves the controls page for the general
// page and the general page for the title, with Escape too. The arrows move
// the focus in space, Enter or Space presses the focused button, the mouse
// focuses by hovering.
#pragma once

#include "input/KeyboardControlsTable.h"
#include "render/LabelBMFont.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

#include <array>
#include <string>
#include <vector>

class OptionsLayer : public KeyboardLayer {
  public:
    enum class Page { General, Controls, Online };
    static constexpr int kPages = 3;
    // The rows of the general page with a value to step.
    enum class Setting { Music, Effects, TouchSize, TouchOpacity };
    static constexpr int kSettings = 4;
    static constexpr int kControls = eng::KeyboardControlsTable::kControls;
    static constexpr int kCellsPerRow = eng::KeyboardControlsTable::kKeysPerControl + 1; // the keys, then the button

    static eng::RefPtr<OptionsLayer> create();
    bool init() override;

    [[nodiscard]] Page getPage() const { return page; }
    void showPage(Page shown);

    // Touch and keys alike end here.
    void step(Setting setting, int by);
    void languageTap();
    void leftHandedTap();
    void defaultsTap(eng::MenuItem* item = nullptr);
    void resetKeysTap(eng::MenuItem* item = nullptr);
    void backTap(eng::MenuItem* item = nullptr);
    // Publishing on or off.
    void publishTap();
    // Starts waiting for the input of one cell (row: the action, in
    // ControlTarget order from Left; column: key 1, key 2, gamepad button).
    void cellTap(int row, int column);
    [[nodiscard]] bool waitingForInput() const { return waitingRow >= 0; }

    // What the screen shows, for tests and the autopilot.
    [[nodiscard]] eng::MenuItem* stepButton(Setting setting, int by) const;
    [[nodiscard]] eng::MenuItem* cellButton(int row, int column) const;
    [[nodiscard]] eng::MenuItem* languageButton() const { return language; }
    [[nodiscard]] eng::MenuItem* controlsButton() const { return controls; }
    [[nodiscard]] eng::MenuItem* defaultsButton() const { return defaults; }
    [[nodiscard]] eng::MenuItem* onlineButton() const { return online; }
    [[nodiscard]] eng::MenuItem* publishButton() const { return publish; }
    // The server line of the Online page.
    [[nodiscard]] std::string serverText() const;
    [[nodiscard]] eng::MenuItem* focusedButton() const { return focus.focused(); }
    [[nodiscard]] std::string valueText(Setting setting) const;
    [[nodiscard]] std::string cellText(int row, int column) const;
    // The frame of the line under the controls (what it waits for or why
    // it refused), empty when it shows none.
    [[nodiscard]] const std::string& sayingFrame() const { return saying; }

    void onKeyDown(const std::string& keyName) override;
    void onGamepadButton(eng::GamepadButton button) override;

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    // A button on one of the pages; null when its picture is missing.
    eng::MenuItem* addButton(const std::string& normal, eng::Vec2 at, eng::MenuItem::Callback tap, Page on);
    eng::Sprite* addPicture(const std::string& frame, eng::Vec2 at, Page on);
    eng::LabelBMFont* addLabel(const char* font, eng::Vec2 at, Page on);
    void buildGeneralPage();
    void buildControlsPage();
    void buildOnlinePage();
    void showOnline();
    void showValues();
    void showCells();
    void say(const std::string& frame);
    void keyChosen(const std::string& keyName);
    void buttonChosen(eng::GamepadButton button);
    void stopWaiting();
    void applyTable(const eng::KeyboardControlsTable& table);
    [[nodiscard]] int value(Setting setting) const;

    eng::Size screenSize;
    Page page = Page::General;
    // Nodes of each page, shown only with it.
    std::vector<eng::Node*> pageNodes[kPages];
    std::vector<eng::MenuItem*> pageButtons[kPages];
    std::array<std::array<eng::MenuItem*, 2>, kSettings> steppers{};
    std::array<eng::LabelBMFont*, kSettings> values{};
    eng::MenuItem* language = nullptr;
    eng::MenuItem* leftHanded = nullptr;
    eng::MenuItem* defaults = nullptr;
    eng::MenuItem* controls = nullptr;
    eng::MenuItem* resetKeys = nullptr;
    eng::MenuItem* online = nullptr;
    eng::MenuItem* publish = nullptr;
    eng::LabelBMFont* serverLabel = nullptr;
    eng::MenuItem* back = nullptr;
    std::array<std::array<eng::MenuItem*, kCellsPerRow>, kControls> cells{};
    std::array<std::array<eng::LabelBMFont*, kCellsPerRow>, kControls> cellLabels{};
    eng::Sprite* sayLine = nullptr;
    std::string saying;
    eng::MenuFocus focus;
    int waitingRow = -1, waitingColumn = -1;
    bool leaving = false;
    // A gamepad button reaches the page first as itself, then (A, B, Start,
    // the d-pad) as a menu key: that key is the pad's, and the page drops it
    // when the button answered a cell.
    bool padKeyFollows = false;
    bool dropPadKey = false;
};
