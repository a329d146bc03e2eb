// The in-game pause menu (tag 8600, z-order 250 of the game scene), hidden
// until the controller's pause button or GameManager::pause() opens it.
// While it is open the game clock stands still and the music is paused.
// One panel holds four screens: the main screen (Options, Resume, Restart,
// End Game, and Quit beside End Game where the platform lets the game end
// itself: the desktop), the options screen (sound and music switches) and the two
// confirmations (really restart? really end the game?). The buttons answer
// touches and keys; every callback does nothing while the layer is hidden.
// Keys while the menu is shown: arrows move the focus in space over the
// screen's visible buttons (eng::MenuFocus), Enter or Space presses the
// focused one, Escape or P goes back (Resume on the main screen). Each
// screen opens with its safe choice focused: Resume, the sound switch (a
// focused switch turns its caption yellow), Cancel on both confirmations.
// The mouse moves the focus by hovering. Back acts when its key goes up, and
// only for a press that began while the menu was shown: the same keys hold
// the controller's pause button, which would open the menu again at once.
// Under the panel the main screen and its confirmations name the key that
// plays each action (the player's own first key), or the gamepad's button
// when a gamepad pressed last; a player who has only touched sees none.
#pragma once

#include "manager/PlayEvents.h"
#include "render/LabelBMFont.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "render/SpriteBatchNode.h"
#include "ui/KeyboardLayer.h"

#include <string>
#include <vector>

class PauseLayer : public KeyboardLayer {
  public:
    // Children of the layer; pictures z-order 120, buttons (one-item menus) 1000.
    static constexpr int kPauseTitleTag = 101;
    static constexpr int kOptionsButtonTag = 102;
    static constexpr int kResumeButtonTag = 103;
    static constexpr int kRestartButtonTag = 104;
    static constexpr int kEndGameButtonTag = 105;
    static constexpr int kQuitButtonTag = 106; // only where the game can quit
    static constexpr int kKeysTag = 107;       // the keys in use, under the panel
    static constexpr int kOptionsTitleTag = 201;
    static constexpr int kPausedButtonTag = 202;
    static constexpr int kSoundsTextTag = 203;
    static constexpr int kMusicTextTag = 204;
    static constexpr int kSoundToggleTag = 205;
    static constexpr int kMusicToggleTag = 206;
    static constexpr int kReallyRestartTag = 301;
    static constexpr int kCancelButtonTag = 302;
    static constexpr int kReallyEndGameTag = 303;
    // Children of the batch.
    static constexpr int kShadeTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kShadeZ = 100;
    static constexpr int kPictureZ = 120;
    static constexpr int kButtonZ = 1000;

    static eng::RefPtr<PauseLayer> create();
    bool init() override;
    // Where a confirmed restart goes; borrowed from the game scene. Without
    // one the restart only restores the lives and score.
    void setPlayEvents(PlayEvents* events) { playEvents = events; }

    // Shows the main screen and stops the game clock; the first call also
    // shows the layer and pauses the music. Further calls only re-show the
    // main screen.
    void showPauseMenu();
    // Restarts the game clock, hides the layer and resumes the music.
    void hidePauseMenu();
    void showPauseButtons();
    void showOptionsButtons();
    void pauseMusic();
    // Resumes paused music; when nothing plays (outside the loading scene)
    // the track last started is played again.
    void resumeMusic();

    void optionsButtonTap(eng::MenuItem* sender);
    void pausedButtonTap(eng::MenuItem* sender);
    void cancelButtonTap(eng::MenuItem* sender);
    void resumeButtonTap(eng::MenuItem* sender);
    void soundToggleButtonTap(eng::MenuItem* sender);
    void musicToggleButtonTap(eng::MenuItem* sender);
    // The first tap asks again; the second restores the lives and score of
    // the level's start and restarts the level.
    void restartButtonTap(eng::MenuItem* sender);
    // The first tap asks again; the second starts a fresh game at the title.
    void endGameButtonTap(eng::MenuItem* sender);
    // Ends the program as closing its window does (progress is kept up to
    // the start of this level).
    void quitButtonTap(eng::MenuItem* sender);

    void onKeyDown(const std::string& keyName) override;
    void onKeyUp(const std::string& keyName) override;

    // The focused button; null while the menu is hidden.
    [[nodiscard]] eng::MenuItem* getHighlightedItem() const { return focus.focused(); }

    // The names on the keys lines, one per action (turn left, turn right,
    // fire, thrust, pause); empty while the lines are hidden.
    [[nodiscard]] std::vector<std::string> shownKeyNames() const;

    [[nodiscard]] eng::MenuItemToggle* getSoundToggle() const { return soundToggle; }
    [[nodiscard]] eng::MenuItemToggle* getMusicToggle() const { return musicToggle; }

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    // The visible buttons of the current screen.
    [[nodiscard]] std::vector<eng::MenuItem*> visibleButtons() const;
    // Focus over the visible buttons, starting on `initial`.
    void showFocus(eng::MenuItem* initial);
    void showSwitchFocus();
    void showCaption(int tag, const char* frameName);
    void addKeyLines();
    // Fills the keys lines for the input in use and shows them, or hides them.
    void showKeys(bool shown);
    void goBack();
    void addPicture(const char* name, eng::Vec2 position, int tag);
    eng::MenuItem* addButton(const char* name, eng::Vec2 position, int tag,
                             void (PauseLayer::*callback)(eng::MenuItem*));
    eng::MenuItemToggle* addToggle(eng::Vec2 position, int tag, void (PauseLayer::*callback)(eng::MenuItem*),
                                   eng::MenuItem*& onItem, eng::MenuItem*& offItem);
    void setTagsVisible(int first, int last, bool visible);
    void setTagVisible(int tag, bool visible);
    void moveTag(int tag, eng::Vec2 position);
    // Where End Game sits on the main screen: beside Quit when there is one.
    [[nodiscard]] eng::Vec2 endGamePosition() const;
    [[nodiscard]] bool isTagVisible(int tag) const;

    eng::SpriteBatchNode* spriteBatch = nullptr; // child
    eng::Size screenSize;
    // Borrowed: each item is owned by its one-item menu.
    eng::MenuItem* optionsItem = nullptr;
    eng::MenuItem* resumeItem = nullptr;
    eng::MenuItem* restartItem = nullptr;
    eng::MenuItem* endGameItem = nullptr;
    eng::MenuItem* quitItem = nullptr;
    eng::MenuItem* pausedItem = nullptr;
    eng::MenuItemToggle* soundToggle = nullptr;
    eng::MenuItemToggle* musicToggle = nullptr;
    eng::MenuItem* soundOnItem = nullptr;
    eng::MenuItem* soundOffItem = nullptr;
    eng::MenuItem* musicOnItem = nullptr;
    eng::MenuItem* musicOffItem = nullptr;
    eng::MenuItem* cancelItem = nullptr;
    eng::Node* keysNode = nullptr;           // child, under kKeysTag
    std::vector<eng::LabelBMFont*> keyNames; // children of keysNode, by action
    eng::MenuFocus focus;
    // A back key went down while the menu was shown and is not up yet.
    bool backPending = false;
    PlayEvents* playEvents = nullptr; // borrowed from the game scene
};
