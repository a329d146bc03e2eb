// The Records screen: three pages, turned with the arrows (or Left and Right
// at the edge of a page's grid):
//   Scores        the ten best whole games: place, name, score, the furthest
//                 level (or the ending), stars and date;
//   Levels        the 32 levels as a grid of their best stars, area by row,
//                 with the focused level's best score and shortest clear;
//   Achievements  the eleven achievements, locked ones greyed, with the
//                 focused one's description and the day it was unlocked;
//   World         the online boards (WorldPage).
// Back (or Escape) returns to the scene that opened it: the title or the
// level select. An entry with a kept replay shows a "watch" button that
// hands the replay to the record keeper's watcher: each such game of the
// table, and the focused level on the detail line under the grid.
//
// Keyboard and gamepad: the arrows move the focus within a page and turn the
// page at its edge; Enter (gamepad A) watches the focused game's or level's
// replay. A tap focuses a level or an achievement, or presses a watch button.
#pragma once

#include "render/Menu.h"
#include "render/MenuItem.h"
#include "render/Sprite.h"
#include "scenes/WorldPage.h"
#include "ui/KeyboardLayer.h"

#include <string>
#include <vector>

class RecordsLayer : public KeyboardLayer {
  public:
    enum class Page { Scores, Levels, Achievements, World };
    static constexpr int kPages = 4;
    static constexpr int kPageTag = 20; // the node holding the shown page
    static constexpr int kBackTag = 6;
    static constexpr int kPageBackTag = 7;
    static constexpr int kPageForwardTag = 8;
    static constexpr int kDetailTag = 30; // in the page: the focused entry's line

    static eng::RefPtr<RecordsLayer> create();
    bool init() override;

    [[nodiscard]] Page getPage() const { return page; }
    void showPage(Page shown);
    // The focused game, level (0..31) or achievement (0..10) of the page.
    [[nodiscard]] int getFocused() const { return focused; }
    void setFocused(int index);
    // The text of each line of the high-score table, best first (for tests
    // and the simulator's screenshots alike).
    [[nodiscard]] std::vector<std::string> scoreLines() const;

    void pageBackTap(eng::MenuItem* item = nullptr);
    void pageForwardTap(eng::MenuItem* item = nullptr);
    void backButtonTap(eng::MenuItem* item = nullptr);
    void watchTap(eng::MenuItem* item);
    // Watches the focused level's replay, if it has one.
    void watchLevelTap(eng::MenuItem* item = nullptr);
    // The focused level's watch button; null when it has no replay to watch.
    [[nodiscard]] eng::MenuItem* getLevelWatch() const { return levelWatch; }

    bool onTouchBegan(eng::Touch& touch) override;

  protected:
    void onMenuKey(MenuKey key) override;

  private:
    void buildFrame();
    void buildScores(eng::Node* into);
    void buildLevels(eng::Node* into);
    void buildAchievements(eng::Node* into);
    void showDetail();
    void turnPage(int by);
    // Moves the focus on the grid; false at its edge.
    bool moveFocus(int dx, int dy);
    [[nodiscard]] int entries() const;
    [[nodiscard]] int columns() const;
    [[nodiscard]] eng::Vec2 cellCentre(int index) const;
    [[nodiscard]] eng::Size cellSize() const;
    // The focused level's replay on the Levels page, when it can be watched.
    [[nodiscard]] std::string focusedLevelReplay() const;

    eng::Size screenSize;
    Page page = Page::Scores;
    int focused = 0;
    eng::Node* pageNode = nullptr;     // child, rebuilt with the page
    WorldPage* world = nullptr;        // in pageNode on the World page
    eng::Sprite* focusFrame = nullptr; // child of pageNode
    eng::MenuItem* pageBack = nullptr; // borrowed from their menus
    eng::MenuItem* pageForward = nullptr;
    std::vector<std::string> watchable;     // replay of each table row ("" none)
    std::vector<eng::MenuItem*> watchItems; // their watch buttons, borrowed
    eng::MenuItem* levelWatch = nullptr;    // borrowed from the detail line
    bool leaving = false;
};
