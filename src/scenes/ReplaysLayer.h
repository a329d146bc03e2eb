// The Replays screen: the runs the replay library keeps (ReplayLibrary::list:
// level bests, the best game, the recent runs), four to a page. Each row
// shows whether it is a level (and which) or a whole game, its stars and
// score, the date it was played (UTC) and its length; a row plays its replay
// with the real scenes (ReplayWatch). Back returns to the title; arrows at
// the sides turn the pages. With nothing kept it says so. The title's music
// plays on (a watch puts it back when it ends).
//
// Keyboard and gamepad: Up and Down move the focus over the rows (turning
// the page at its ends), Left and Right turn the page, Enter or Space plays
// the focused row, Escape goes back to the title. The mouse focuses a row by
// hovering.
#pragma once

#include "render/Menu.h"
#include "render/MenuFocus.h"
#include "render/MenuItem.h"
#include "replay/Replay.h"
#include "replay/ReplayLibrary.h"
#include "ui/KeyboardLayer.h"

#include <string>
#include <vector>

class ReplaysLayer : public KeyboardLayer {
  public:
    static constexpr int kRowsPerPage = 4;
    static constexpr int kRowTag = 30; // + the row's place on the page

    static eng::RefPtr<ReplaysLayer> create();
    bool init() override;

    // Plays a replay read from a file (the browser's file picker); false
    // with a one-line reason when it cannot be read.
    static bool watchFile(const std::string& path, std::string& error);
    // Plays a replay already read.
    static void watch(Replay replay);

    [[nodiscard]] const std::vector<KeptReplay>& getKept() const { return kept; }
    [[nodiscard]] int getPage() const { return page; }
    [[nodiscard]] int getPages() const;
    // The kept replay of the focused row; -1 with none.
    [[nodiscard]] int getFocusedIndex() const;
    [[nodiscard]] eng::MenuItem* getRow(int place) const { return rows[place]; }
    [[nodiscard]] eng::MenuItem* getBackButton() const { return backButton; }

    void playIndex(int index);
    void backTap(eng::MenuItem* item = nullptr);
    void turnPage(int by, bool focusLast = false);

  protected:
    void onMenuKey(MenuKey key) override;
    void onMenuHover(eng::Vec2 world) override;

  private:
    void buildPage(int focusPlace);
    void addRow(int place, const KeptReplay& replay);

    eng::Size screenSize;
    std::vector<KeptReplay> kept;
    int page = 0;
    eng::Node* pageNode = nullptr; // the rows of the page shown
    eng::MenuItem* rows[kRowsPerPage] = {};
    eng::MenuItem* backButton = nullptr;
    eng::MenuItemImage* pageBack = nullptr;
    eng::MenuItemImage* pageForward = nullptr;
    eng::MenuFocus focus;
    bool leaving = false;
};
