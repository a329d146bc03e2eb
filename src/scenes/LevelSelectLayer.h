// One page per area (8 pages): the area's number, name and planet, and four
// level buttons with their star ratings. Arrows page between areas, Back
// returns to the title. A level is open once the level before it has been
// cleared (see Progress); an open level's button starts the game scene
// on it. The page shown is stored on every change ("LevelSelectPage"), so
// the level select reopens on it, also in a later run. The screen comes in
// from black over 0.25 s.
//
// Keyboard: the arrows move the focus (the button's selected picture) in
// space over the open levels of the page (levels 1 2 above 3 4); Left or
// Right with no open level that way pages on, and the new page focuses its
// first open level (Right) or its last (Left). Enter or Space starts the
// focused level; Escape goes back to the title. The mouse moves the focus by
// hovering.
#pragma once

#include "manager/GameRules.h"
#include "render/LabelBMFont.h"
#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

class LevelSelectLayer : public KeyboardLayer {
  public:
    // One page an area, one button a level.
    static constexpr int kPages = GameRules::kAreas;
    static constexpr int kLevelsPerPage = GameRules::kLevelsPerArea;
    static constexpr int kLevelButtonTag = 6; // each level button's menu
    static constexpr int kLevelButtonZ = 200;
    static constexpr int kLabelZ = 200;
    static constexpr int kBackZ = 220;
    static constexpr int kRecordsTag = 9; // the Records button's menu
    static constexpr int kPageBackZ = 200;
    static constexpr int kPageForwardZ = 250;
    static constexpr int kAreaZ = 130; // caption, digit, title, planet and stars, in the batch
    static constexpr int kCoverZ = 1000;
    static constexpr float kCoverFadeSeconds = 0.25f;
    static constexpr float kCoverRemoveSeconds = 0.35f;

    static eng::RefPtr<LevelSelectLayer> create();
    bool init() override;

    void fadeIn();
    void removeCover(float dt = 0);
    // Shows page `currentPage` and stores it.
    void updateArea();

    void level1Tap(eng::MenuItem* item = nullptr);
    void level2Tap(eng::MenuItem* item = nullptr);
    void level3Tap(eng::MenuItem* item = nullptr);
    void level4Tap(eng::MenuItem* item = nullptr);
    void forwardTap(eng::MenuItem* item = nullptr);
    void backTap(eng::MenuItem* item = nullptr);
    void backButtonTap(eng::MenuItem* item = nullptr);
    void recordsButtonTap(eng::MenuItem* item = nullptr);

    [[nodiscard]] int getCurrentPage() const { return currentPage; }
    // Level n (1..4) of the page.
    [[nodiscard]] eng::MenuItemImage* getLevelButton(int n) const;
    [[nodiscard]] eng::LabelBMFont* getLevelLabel(int n) const;
    [[nodiscard]] eng::Sprite* getStars(int n) const;
    [[nodiscard]] eng::MenuItemImage* getPageBackButton() const { return pageBack; }
    [[nodiscard]] eng::MenuItemImage* getPageForwardButton() const { return pageForward; }
    [[nodiscard]] eng::Sprite* getAreaDigit() const { return areaDigit; }
    [[nodiscard]] eng::Sprite* getAreaTitle() const { return areaTitle; }
    [[nodiscard]] eng::Sprite* getPlanet() const { return planet; }
    [[nodiscard]] eng::Sprite* getCover() const { return blackCover; }
    // The level (1..4) under the keyboard highlight, 0 for none.
    [[nodiscard]] int getFocusedLevel() const { return focusedLevel; }

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    // Where the highlight goes when a page is shown.
    enum class FocusOnPage { LastOpen, FirstOpen };

    void buildAreaPictures();
    void buildButtons();
    void levelTap(int level);
    void showPage(int page, FocusOnPage landing);
    void setFocus(int level);
    // focusedLevel from the focused button.
    void syncFocusedLevel();
    // False when no open level lies that way.
    bool moveFocus(eng::FocusDirection direction);
    // The open level after / before `from` on this page in reading order, or 0.
    [[nodiscard]] int nextOpenLevel(int from, int step) const;
    [[nodiscard]] bool isOpenOnPage(int level) const;

    eng::Node* spriteBatch = nullptr; // child: batch over the sprite sheet
    eng::Size screenSize;
    eng::Sprite* blackCover = nullptr; // child of the batch until removed
    eng::Sprite* areaCaption = nullptr;
    eng::Sprite* areaDigit = nullptr;
    eng::Sprite* areaTitle = nullptr;
    eng::Sprite* planet = nullptr;
    eng::MenuItemImage* backToTitle = nullptr; // children of their menus
    eng::MenuItemImage* pageBack = nullptr;
    eng::MenuItemImage* pageForward = nullptr;
    eng::MenuItemImage* levelButtons[kLevelsPerPage] = {};
    eng::LabelBMFont* levelLabels[kLevelsPerPage] = {}; // children
    eng::Sprite* stars[kLevelsPerPage] = {};            // children of the batch
    int currentPage = 0;                                // 0..7; page p shows area p + 1
    eng::MenuFocus focus;
    int focusedLevel = 0; // 1..4, 0 = none
    bool leaving = false; // another scene has been asked for
};
