/*
 * Shows an online leaderboard as rows of text, for the whole game or one level, over all time or
 * this week, and plays the run of a chosen row. Changing board or period goes through request(),
 * which empties the page and asks the server; update() then polls for the answer and rebuild()
 * redraws the rows. A chosen run is polled the same way and handed to ReplayWatch once it decodes.
 * The focus counts lines: 0 is the board line and n is lines[n - 1], so focus, drawing and touch
 * share lineY().
 */
#include "scenes/WorldPage.h"

#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "render/LabelBMFont.h"
#include "replay/ReplayCodec.h"
#include "scenes/ReplayWatch.h"
#include "scenes/SceneSprites.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLetters = "whiteletters.fnt";
constexpr const char* kGreyLetters = "greyletters.fnt";
constexpr const char* kSwitchSound = "SFX_LEVEL_SWITCH";
constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr float kLineHeight = 10;
// Below zero, so the focus frame lies behind the row's text.
constexpr int kFocusZ = -1;
// Columns from the screen's centre.
constexpr float kRankX = -60, kNameX = -56, kScoreX = 40, kStarsX = 62;
// The board line's parts: the arrows, the board between them, the period.
constexpr float kLeftArrowX = -86, kBoardX = -58, kRightArrowX = -30, kPeriodX = 40;

// Can be null, so callers test the result before using it.
OnlineBoards* boards() { return GameManager::sharedGameManager()->getOnlineBoards(); }

// anchorX decides which end of the text pos fixes: 0 the left, 0.5 the middle, 1 the right. Empty
// text or a label that can't be created adds nothing.
void addText(eng::Node* parent, const std::string& text, eng::Vec2 pos, float anchorX, const char* font = kLetters)
{
    if (text.empty()) return;
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, font);
    if (!label) return;
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(pos);
    parent->addChild(label.get());
}

// The letters know ASCII only: anything else in a name shows as "?".
std::string printable(const std::string& text)
{
    std::string shown;
    for (const char c : text)
        shown += (c >= 32 && c < 127) ? c : '?';
    return shown;
}

std::string verdictText(const OnlineVerdict& v)
{
    std::string text = v.board == "game" ? std::string("GAME") : v.board;
    if (v.accepted) return text + " LISTED " + std::to_string(v.score);
    return text + " REFUSED: " + v.reason;
}

} // namespace

eng::RefPtr<WorldPage> WorldPage::create(eng::Size screen) { return eng::createWithInit<WorldPage>(screen); }

bool WorldPage::init(eng::Size screen)
{
    screenSize = screen;
    // update() has to run each frame, since the board and the replay are polled rather than
    // delivered by a callback.
    scheduleUpdate();
    addText(this, "WORLD", {float(int(screen.width / 2)), screen.height - 12}, 0.5f);
    request();
    return true;
}

std::string WorldPage::boardName(int index)
{
    if (index <= 0) return "game";
    // Levels count from index 1, so index 1 is "1-1", index kLevelsPerArea is the last level of
    // area 1 and the next index is "2-1".
    const int area = (index - 1) / GameRules::kLevelsPerArea + 1, level = (index - 1) % GameRules::kLevelsPerArea + 1;
    return std::to_string(area) + "-" + std::to_string(level);
}

void WorldPage::request()
{
    loaded = false;
    shown = BoardView{};
    lines.clear();
    // The focus returns to the board line, because the entries it could point at have just been
    // cleared.
    focused = std::min(focused, 0);
    // Without a server nothing is requested, and statusText() says why the page stays empty.
    if (OnlineBoards* online = boards(); online != nullptr && !online->settings().server.empty())
        online->requestBoard(boardName(board), week);
    rebuild();
}

void WorldPage::chooseBoard(int index)
{
    // Choosing the current board again is ignored too, so it causes no reload.
    if (index < 0 || index >= kBoards || index == board) return;
    board = index;
    request();
}

void WorldPage::togglePeriod()
{
    week = !week;
    request();
}

int WorldPage::visibleEntries() const
{
    // Lines between the board line and the two status lines at the bottom.
    return std::max(1, int((screenSize.height - 38 - 26) / kLineHeight));
}

float WorldPage::lineY(int line) const { return float(int(screenSize.height)) - 26 - kLineHeight * float(line); }

void WorldPage::update(float)
{
    OnlineBoards* online = boards();
    if (online == nullptr) return;
    if (!loaded) {
        BoardView now = online->board(boardName(board), week);
        // Any state but Loading ends the polling, a failure included; rebuild() then shows its
        // error as the note.
        if (now.state != BoardView::State::Loading) {
            shown = std::move(now);
            loaded = true;
            rebuild();
        }
    }
    if (downloading != 0) {
        DownloadView download = online->download(downloading);
        if (download.state == DownloadView::State::Loading) return;
        // Cleared before the outcome is handled, because statusText() puts the download message
        // ahead of downloadError.
        downloading = 0;
        Replay replay;
        std::string error;
        if (download.state == DownloadView::State::Failed) {
            downloadError = "NO REPLAY: " + download.error;
        } else if (!replaycodec::read(download.bytes, replay, error) || replay.segments.empty()) {
            downloadError = "THE REPLAY DOES NOT READ: " + error;
        } else {
            ReplayWatch::start(std::move(replay));
            return;
        }
        showStatus();
    }
    // The player's own runs change in the background: the line follows.
    if (statusText() != status) showStatus();
}

void WorldPage::rebuild()
{
    // content only borrows the node; the page owns it as a child. Removing the old node takes its
    // texts and focus frame with it.
    if (content != nullptr) content->removeFromParent();
    eng::RefPtr<eng::Node> node = eng::Node::create();
    content = node.get();
    addChild(node.get());
    const float cx = float(int(screenSize.width / 2));

    const float y0 = lineY(0);
    addText(content, "<", {cx + kLeftArrowX, y0}, 0.5f, board > 0 ? kLetters : kGreyLetters);
    addText(content, boardName(board) == "game" ? std::string("GAME") : boardName(board), {cx + kBoardX, y0}, 0.5f);
    addText(content, ">", {cx + kRightArrowX, y0}, 0.5f, board + 1 < kBoards ? kLetters : kGreyLetters);
    addText(content, week ? "THIS WEEK" : "ALL TIME", {cx + kPeriodX, y0}, 0.5f);

    // The top entries, then the player's own and its neighbours when they
    // are not among them.
    lines.clear();
    if (loaded && shown.state == BoardView::State::Ready) {
        const int room = visibleEntries();
        std::vector<BoardEntryView> around;
        const bool ownShown =
            std::any_of(shown.top.begin(), shown.top.begin() + std::min<long>(room, long(shown.top.size())),
                        [](const BoardEntryView& e) { return e.mine; });
        // The player's row counts as missing when it is not in the part of the top list that fits,
        // even if the list holds it further down.
        if (!ownShown && shown.ownRank > 0) {
            const auto own =
                std::find_if(shown.around.begin(), shown.around.end(), [](const BoardEntryView& e) { return e.mine; });
            if (own != shown.around.end()) {
                // Takes the own entry with one neighbour on each side, or fewer at the ends of the
                // list.
                const auto first = own == shown.around.begin() ? own : own - 1;
                const auto last = own + 1 == shown.around.end() ? own + 1 : own + 2;
                around.assign(first, last);
            }
        }
        // The top list gives up lines for the player's group: with room for 25 and own rank 40,
        // ranks 1 to 22 are followed by 39, 40 and 41.
        const int topRoom = std::max(0, room - int(around.size()));
        for (int i = 0; i < topRoom && i < int(shown.top.size()); ++i)
            lines.push_back({shown.top[std::size_t(i)], false});
        for (std::size_t i = 0; i < around.size(); ++i) {
            // Skips neighbours already listed, which relies on top ranks running 1, 2, 3 and so
            // on. With ten top entries and own rank 11, neighbour 10 is dropped and 11 follows
            // without the dots.
            if (around[i].rank <= int(lines.size())) continue;
            lines.push_back({around[i], i == 0});
        }
    }
    note.clear();
    if (boards() != nullptr && !boards()->settings().server.empty()) {
        if (!loaded)
            note = "LOADING...";
        else if (shown.state == BoardView::State::Failed)
            note = shown.error;
        else if (lines.empty())
            note = "NO RUNS ON THIS BOARD YET";
    }
    // The note can use an entry's line because it is only set while there are no entries.
    addText(content, printable(note), {cx, lineY(2)}, 0.5f, kGreyLetters);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const BoardEntryView& e = lines[i].entry;
        const float y = lineY(int(i) + 1);
        const char* font = e.mine ? kLetters : kGreyLetters;
        addText(content, std::to_string(e.rank) + ".", {cx + kRankX, y}, 1, font);
        addText(content, printable(e.name), {cx + kNameX, y}, 0, font);
        addText(content, std::to_string(e.score), {cx + kScoreX, y}, 1, font);
        addText(content, std::to_string(e.stars) + "*", {cx + kStarsX, y}, 1, font);
        if (lines[i].gapBefore) addText(content, "...", {cx + kRankX - 14, y + kLineHeight / 2}, 0.5f, kGreyLetters);
    }
    // The list may have become shorter, so the focus is pulled back onto an existing line before
    // the frame is placed.
    focused = std::clamp(focused, 0, int(lines.size()));
    if (eng::Sprite* frame = scenes::addSprite(content, "Records-Row-On.png", {cx, lineY(focused)}, kFocusZ)) {
        // Wide enough for the board line and an entry alike.
        const float wide = 190.0f / std::max(1.0f, frame->getContentSize().width);
        frame->setScaleX(wide);
    }
    if (focused > 0) scenes::addSprite(content, "Records-Watch.png", {cx - 84, lineY(focused)});
    showStatus();
}

// The first condition that holds wins. A failed download therefore hides the publishing state
// until watchFocused() clears the error.
std::string WorldPage::statusText() const
{
    OnlineBoards* online = boards();
    if (online == nullptr) return OnlineBoards::kNoBoardsText;
    if (downloading != 0) return "DOWNLOADING THE REPLAY...";
    if (!downloadError.empty()) return downloadError;
    const OnlineSettings settings = online->settings();
    if (settings.server.empty()) return OnlineBoards::kNoServerText;
    const OnlineStatus now = online->status();
    if (!settings.publishing()) return "YOUR RUNS ARE NOT PUBLISHED (OPTIONS)";
    if (!now.lastError.empty()) return std::to_string(now.queued) + " QUEUED: " + now.lastError;
    if (!now.verdicts.empty()) return verdictText(now.verdicts.front());
    if (now.queued > 0) return std::to_string(now.queued) + " QUEUED";
    return {};
}

void WorldPage::showStatus()
{
    removeChildByTag(kDetailTag, true);
    eng::RefPtr<eng::Node> detail = eng::Node::create();
    addChild(detail.get(), 0, kDetailTag);
    // Keeps the full text, not the cut one, because update() compares it with statusText(); a
    // shortened copy would differ every frame and redraw each time.
    status = statusText();
    std::string shownText = printable(status);
    // One line across the screen, cut where the letters would run out.
    const std::size_t most = std::size_t(std::max(10.0f, (screenSize.width - 20) / 5.0f));
    if (shownText.size() > most) shownText = shownText.substr(0, most - 3) + "...";
    const float cx = float(int(screenSize.width / 2));
    addText(detail.get(), shownText, {cx, 10}, 0.5f, kGreyLetters);
    if (loaded && shown.ownRank > 0)
        addText(detail.get(), "YOUR RANK " + std::to_string(shown.ownRank), {cx, 21}, 0.5f);
}

// Gives the listed entries in screen order, with names unchanged rather than passed through
// printable().
std::vector<std::string> WorldPage::entryLines() const
{
    std::vector<std::string> texts;
    for (const Line& line : lines) {
        const BoardEntryView& e = line.entry;
        texts.push_back(std::to_string(e.rank) + ". " + e.name + " " + std::to_string(e.score) + " " +
                        std::to_string(e.stars) + "*");
    }
    return texts;
}

void WorldPage::watchFocused()
{
    OnlineBoards* online = boards();
    if (online == nullptr || focused <= 0 || focused > int(lines.size()) || downloading != 0) return;
    const std::int64_t run = lines[std::size_t(focused - 1)].entry.run;
    // Zero also means "no download" in downloading, so only positive run numbers can be fetched.
    if (run <= 0) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    downloadError.clear();
    downloading = run;
    online->requestReplay(run);
    showStatus();
}

// Returns whether the key was used, so the caller can act on the others.
bool WorldPage::key(MenuKey key)
{
    switch (key) {
    case MenuKey::Up:
    case MenuKey::Down: {
        const int next = std::clamp(focused + (key == MenuKey::Down ? 1 : -1), 0, int(lines.size()));
        if (next != focused) {
            focused = next;
            // The frame and the watch picture belong to content, so moving the focus means
            // redrawing it.
            rebuild();
        }
        return true;
    }
    case MenuKey::Left:
    case MenuKey::Right: {
        const int next = board + (key == MenuKey::Right ? 1 : -1);
        // Left and Right change the board only from the board line; on an entry, or past the first
        // or last board, the key is left to the caller.
        if (focused != 0 || next < 0 || next >= kBoards) return false;
        GameManager::sharedGameManager()->playSoundEffect(kSwitchSound);
        chooseBoard(next);
        return true;
    }
    case MenuKey::Confirm:
        if (focused == 0)
            togglePeriod();
        else
            watchFocused();
        return true;
    case MenuKey::Back:
    case MenuKey::None:
        break;
    }
    return false;
}

bool WorldPage::touch(eng::Vec2 p)
{
    const float cx = float(int(screenSize.width / 2));
    const auto near = [&](float x, float y, float halfWidth) {
        // Reaches 7 units up and down while lines are 10 apart, so neighbouring lines overlap. The
        // board line is tested first, then entries from the top, and the upper one wins.
        return std::abs(p.x - x) <= halfWidth && std::abs(p.y - y) <= kLineHeight / 2 + 2;
    };
    const float y0 = lineY(0);
    if (near(cx + kLeftArrowX, y0, 12)) {
        // At the first board this asks for index -1, which chooseBoard() ignores; the tap still
        // counts as used.
        chooseBoard(board - 1);
        return true;
    }
    if (near(cx + kRightArrowX, y0, 12)) {
        chooseBoard(board + 1);
        return true;
    }
    if (near(cx + kPeriodX, y0, 30)) {
        togglePeriod();
        return true;
    }
    for (int i = 1; i <= int(lines.size()); ++i) {
        if (!near(cx, lineY(i), 95)) continue;
        // The first tap on an entry only focuses it; a tap on the focused one starts the replay.
        if (i == focused) {
            watchFocused();
        } else {
            focused = i;
            rebuild();
        }
        return true;
    }
    return false;
}
