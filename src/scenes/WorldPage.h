// The World page of the Records screen: the online boards as the server
// lists them. A line to choose the board (the whole game, then each level)
// and the period (all time or this week), the board's best entries with the
// player's own rank and neighbours below them when they are further down,
// and a line about the player's runs: the last one's verdict (the score the
// server verified, or why it was refused), how many wait to go, or why none
// can.
//
// Keys and gamepad: Up and Down move the focus over the lines; on the board
// line Left and Right choose the board and Enter the period; on an entry
// Enter downloads its replay and watches it. Left and Right anywhere else
// (and at the ends of the boards) are the Records screen's, which turns the
// page. Touch: the arrows and the period on the board line; a tap on an
// entry focuses it, a second tap watches.
//
// Nothing here waits: reads go to the online boards and the page looks for
// their answers each step.
#pragma once

#include "records/OnlineBoards.h"
#include "ui/MenuKeys.h"

#include "core/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class WorldPage : public eng::Node {
  public:
    static constexpr int kBoards = 1 + 32; // "game", then 1-1 .. 8-4
    static constexpr int kDetailTag = 1;

    static eng::RefPtr<WorldPage> create(eng::Size screen);
    bool init(eng::Size screen);

    // False when the key is not the page's (the screen turns its page).
    bool key(MenuKey key);
    // A touch at `p` in the page's space; true when it was the page's.
    bool touch(eng::Vec2 p);
    void update(float dt) override;

    // "game" or "A-L".
    [[nodiscard]] static std::string boardName(int index);
    [[nodiscard]] int getBoard() const { return board; }
    [[nodiscard]] bool isWeek() const { return week; }
    // 0: the board line; then the entries shown, top first.
    [[nodiscard]] int getFocused() const { return focused; }
    // The text of each entry line and of the status line (tests, screenshots).
    [[nodiscard]] std::vector<std::string> entryLines() const;
    [[nodiscard]] const std::string& statusLine() const { return status; }
    // What stands in place of the entries while there are none.
    [[nodiscard]] const std::string& boardNote() const { return note; }

    void chooseBoard(int index);
    void togglePeriod();
    // Downloads the focused entry's replay and watches it once it is here.
    void watchFocused();

  private:
    struct Line {
        BoardEntryView entry;
        bool gapBefore = false; // the player's own entries, below the top ones
    };

    void request();
    void rebuild();
    void showStatus();
    [[nodiscard]] std::string statusText() const;
    [[nodiscard]] float lineY(int line) const;
    [[nodiscard]] int visibleEntries() const;

    eng::Size screenSize;
    int board = 0;
    bool week = false;
    int focused = 0;
    BoardView shown;
    bool loaded = false;
    std::vector<Line> lines;
    std::int64_t downloading = 0; // the run whose replay is on its way
    std::string downloadError;
    std::string status;
    std::string note;
    eng::Node* content = nullptr; // child, rebuilt with the board
};
