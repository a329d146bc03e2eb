// The title screen and its options panel, one layer with two states that
// cross-fade in 0.25 s.
//
// Main: the title picture, the copyright line, a blinking touch-to-start
// button (to the level select), Story (replays the story), Records and
// Options in a row; Replays in the top left corner, How to play in the top
// right, and Quit in the bottom right where the platform lets the game end
// itself (the desktop; not the browser).
// Options: the options title, the sound and music switches with their
// captions, Name, More (the options screens) and Back. Controls of the state not shown ignore taps.
//
// The music on arrival depends on how the player got here: the title track
// after a skipped story, or after a story that played the story track as the
// first music of the run; the story track otherwise.
//
// A tap or click anywhere on the main screen except on its buttons starts
// the game. Records opens the Records screen and Replays the kept runs;
// Name, on the options screen, opens the name entry over the title, which
// also opens by itself once, the first time the title is reached after the
// player's first record was entered under the default name.
//
// Keyboard and gamepad: the arrows move the focus in space (eng::MenuFocus)
// and Enter or Space presses the focused button. The main screen opens with
// Start focused (so Enter starts) and shows the focused button's highlight;
// the options screen opens with the sound switch focused (its caption stays
// yellow, the other turns white), Back among its buttons, and Escape goes
// back, to the main screen with Options focused. The mouse moves the focus
// by hovering.
//
// Left alone on the main screen for kIdleSeconds (no key, button, mouse
// movement or touch), the title hands over to the attract mode
// (AttractMode), which comes back to a new title on the player's first input.
#pragma once

#include "render/LabelBMFont.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

class TitleLayer : public KeyboardLayer {
  public:
    // Node tags (menus on the layer; every button is tag 1 in its menu).
    static constexpr int kBatchTag = 1;
    static constexpr int kTitleTag = 1; // in the batch
    static constexpr int kCopyTag = 2;  // in the batch
    static constexpr int kStartTag = 2;
    static constexpr int kStoryTag = 3;
    static constexpr int kOptionsTag = 5;
    static constexpr int kRecordsTag = 4;
    static constexpr int kQuitTag = 9;
    static constexpr int kHowToPlayTag = 8;   // top right: the How to play screen
    static constexpr int kNameTag = 206;      // options: the name button
    static constexpr int kNameLabelTag = 207; // options: the name
    static constexpr int kMoreTag = 208;      // options: the options screens
    static constexpr int kNameEntryTag = 300;
    static constexpr int kReplaysTag = 7;
    static constexpr int kBackTag = 6;
    static constexpr int kCoverTag = 10;
    static constexpr int kOptionsTitleTag = 201;
    static constexpr int kSoundsCaptionTag = 202;
    static constexpr int kMusicCaptionTag = 203;
    static constexpr int kSoundToggleTag = 204;
    static constexpr int kMusicToggleTag = 205;
    static constexpr int kButtonTag = 1;
    static constexpr float kCrossFadeSeconds = 0.25f;
    static constexpr float kIdleSeconds = 30;

    enum class Screen { Main, Options, Name };

    static eng::RefPtr<TitleLayer> create();
    bool init() override;

    // The main screen is up (and its buttons answer).
    [[nodiscard]] bool titleScreenShown() const { return screen == Screen::Main; }
    [[nodiscard]] Screen getScreen() const { return screen; }

    void startButtonTap(eng::MenuItem* item = nullptr);
    void startLevel1();
    void storyButtonTap(eng::MenuItem* item = nullptr);
    void optionsButtonTap(eng::MenuItem* item = nullptr);
    void recordsButtonTap(eng::MenuItem* item = nullptr);
    void quitButtonTap(eng::MenuItem* item = nullptr);
    void howToPlayButtonTap(eng::MenuItem* item = nullptr);
    void nameButtonTap(eng::MenuItem* item = nullptr);
    void replaysButtonTap(eng::MenuItem* item = nullptr);
    void moreButtonTap(eng::MenuItem* item = nullptr);
    void backTap(eng::MenuItem* item = nullptr);
    void soundToggleButtonTap(eng::MenuItem* toggle);
    void musicToggleButtonTap(eng::MenuItem* toggle);

    [[nodiscard]] eng::MenuItemToggle* getSoundToggle() const { return soundToggle; }
    [[nodiscard]] eng::MenuItemToggle* getMusicToggle() const { return musicToggle; }
    // The main-screen button under the keyboard highlight, or null.
    [[nodiscard]] eng::MenuItem* getFocusedButton() const;

    bool onTouchBegan(eng::Touch& touch) override;
    void onKeyDown(const std::string& keyName) override;
    void onPointerMoved(eng::Vec2 world) override;
    void onTouchEnded(eng::Touch& touch) override;
    void onTouchCancelled(eng::Touch& touch) override;

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    enum MainButton { kStart, kStory, kRecords, kReplays, kOptions, kQuit, kHowToPlay, kMainButtons };

    static void playTitleMusic();
    void buildMainScreen();
    void buildOptionsScreen();
    void addQuitButton();
    eng::MenuItemToggle* addToggle(eng::Vec2 pos, int tag, eng::RefPtr<eng::MenuItem>& on,
                                   eng::RefPtr<eng::MenuItem>& off, void (TitleLayer::*tap)(eng::MenuItem*));
    void startBlinking();
    // Shows the picture matching the stored setting, fading it in.
    static void showSetting(eng::MenuItemToggle* toggle, bool enabled, eng::MenuItem* on, eng::MenuItem* off);
    // Focus over the main screen's buttons, on `button`.
    void showMainFocus(MainButton button);
    void showSwitchFocus();
    // The name entry over the title; `from` is the screen it returns to.
    void openNameEntry(Screen from);
    void askOnline();
    void nameEntryClosed(Screen back);
    void showPlayerName(std::uint8_t opacity);
    // The idle wait starts again; when it runs out on the main screen the
    // attract mode plays.
    void restartIdleWait();
    // The start button asks for the input in use: a touch, or the Enter key
    // (which presses the focused button; the gamepad's A reaches menus as it).
    void showStartPrompt();
    void idleWaitOver(float dt);

    eng::Size screenSize;
    eng::MenuItemToggle* soundToggle = nullptr; // child of its menu
    eng::MenuItemToggle* musicToggle = nullptr;
    // The toggles' pictures (index 0 on, 1 off); only the shown one is a child.
    eng::RefPtr<eng::MenuItem> soundOn;
    eng::RefPtr<eng::MenuItem> soundOff;
    eng::RefPtr<eng::MenuItem> musicOn;
    eng::RefPtr<eng::MenuItem> musicOff;

    // Borrowed children (null when their picture is missing).
    eng::Sprite* title = nullptr;
    eng::Sprite* copyLine = nullptr;
    eng::Menu* startMenu = nullptr;
    eng::MenuItem* mainButtons[kMainButtons] = {};
    eng::MenuItem* backButton = nullptr;
    eng::Menu* backMenu = nullptr;
    eng::Sprite* optionsTitle = nullptr;
    eng::Sprite* soundsCaption = nullptr;
    eng::Sprite* musicCaption = nullptr;
    eng::Menu* soundMenu = nullptr;
    eng::Menu* musicMenu = nullptr;
    eng::MenuItem* nameButton = nullptr;
    eng::Menu* nameMenu = nullptr;
    eng::LabelBMFont* nameLabel = nullptr;
    eng::MenuItem* moreButton = nullptr;
    eng::Menu* moreMenu = nullptr;

    Screen screen = Screen::Main;
    eng::MenuFocus focus;           // over the buttons of the screen shown
    bool startTouchTracked = false; // a finger went down off the menus
    bool leaving = false;           // another scene has been asked for
};
