/*
 * Shows the kept replays a page at a time and starts the chosen one. init() reads the library's
 * list once into `kept`; `page` and the row places are positions in that list. turnPage() moves
 * `page` within range and has buildPage() replace the rows and the focus list. playIndex() and
 * backTap() set `leaving` when they go ahead, after which keys, hovering, page turns and further
 * choices are ignored.
 */
#include "scenes/ReplaysLayer.h"

#include "manager/GameManager.h"
#include "render/LabelBMFont.h"
#include "replay/ReplayCodec.h"
#include "scenes/ReplayWatch.h"
#include "scenes/SceneSprites.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr const char* kNumbers = "whitenumbers.fnt";
constexpr const char* kScoreNumbers = "yellownumbers.fnt";
constexpr std::uint8_t kDisabledOpacity = 128;
constexpr int kBackgroundZ = 0;
constexpr int kPageZ = 100;
constexpr int kButtonZ = 200;
constexpr float kRowSpacing = 27;
constexpr float kRowWidth = 180;
constexpr float kTopLine = 17;   // the rows' first line, above the row's bottom
constexpr float kBottomLine = 7; // the second line
constexpr float kEdge = 5;       // the words' distance from the row's sides
constexpr float kStarsX = 112;   // the centre of the stars

// Appended piece by piece: GCC 12 warns falsely on a "literal" + string chain at -O3.
std::string twoDigits(int n)
{
    // Pads a single digit: 7 gives 07, while 12 stays 12.
    std::string text = n < 10 ? "0" : "";
    text += std::to_string(n);
    return text;
}

std::string joined(int a, char between, int b)
{
    std::string text = std::to_string(a);
    text += between;
    text += std::to_string(b);
    return text;
}

std::string dateOf(std::int64_t seconds)
{
    const std::time_t when = std::time_t(seconds);
    std::tm utc{};
    // gmtime_r gives null for a time whose year does not fit; the row then shows a dash.
    if (gmtime_r(&when, &utc) == nullptr) return "-";
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds reads 1970/01/01.
    std::string date = std::to_string(utc.tm_year + 1900);
    date += '/';
    date += twoDigits(utc.tm_mon + 1);
    date += '/';
    date += twoDigits(utc.tm_mday);
    return date;
}

// anchorX says which part of the text lies at `at`: 0 its left edge, 1 its right edge. The parent
// holds the label, so the pointer returned is good only while the label stays in it; it is null if
// the label could not be made.
eng::LabelBMFont* addLabel(eng::Node* parent, const std::string& text, const char* font, eng::Vec2 at, float anchorX)
{
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, font);
    if (!label) return nullptr;
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    parent->addChild(label.get());
    return label.get();
}

eng::Sprite* addPicture(eng::Node* parent, const std::string& frame, eng::Vec2 at, float anchorX)
{
    eng::Sprite* sprite = scenes::addSprite(parent, frame, at);
    if (sprite != nullptr) sprite->setAnchorPoint({anchorX, 0.5f});
    return sprite;
}

// The length as minutes:seconds, right-aligned at `right`.
void addLength(eng::Node* row, std::uint64_t steps, eng::Vec2 right)
{
    // Sixty steps make a second: 7530 steps are 125 seconds, shown as 2:05. The pieces are placed
    // from right to left, each ending where the one before it begins, so the width of the minutes
    // does not matter.
    const std::uint64_t seconds = steps / 60;
    eng::LabelBMFont* secs = addLabel(row, twoDigits(int(seconds % 60)), kNumbers, right, 1);
    const float secsLeft = right.x - scenes::sizeOf(secs).width;
    eng::Sprite* colon = addPicture(row, "Replays-Colon.png", {secsLeft, right.y}, 1);
    const float colonLeft = secsLeft - scenes::sizeOf(colon).width;
    addLabel(row, std::to_string(seconds / 60), kNumbers, {colonLeft, right.y}, 1);
}

} // namespace

eng::RefPtr<ReplaysLayer> ReplaysLayer::create() { return eng::createWithInit<ReplaysLayer>(); }

bool ReplaysLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    screenSize = manager->contentSize();

    kept = ReplayLibrary(ReplayLibrary::defaultFolder()).list();

    const float w = screenSize.width;
    const float h = screenSize.height;
    eng::Node* batch = scenes::addSheetBatch(this, kBackgroundZ);
    scenes::addSprite(batch, "Space-BG.png", {w / 2, h / 2});
    scenes::addSprite(this, "Replays-Title.png", {w / 2, h - 12}, kButtonZ);
    if (eng::RefPtr<eng::MenuItemImage> back = scenes::makeButton("Back-Button.png", "Back-Button-On.png", "",
                                                                  eng::MenuItem::bind(this, &ReplaysLayer::backTap))) {
        scenes::addMenu(this, back.get(), {15, h - back->getContentSize().height / 2 - 6}, kButtonZ);
        backButton = back.get();
    }
    if (eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton("TitleScene-Back.png", "TitleScene-Back-On.png", "TitleScene-Back-Disabled.png",
                               [this](eng::MenuItem*) { turnPage(-1); })) {
        scenes::addMenu(this, item.get(), {12, h / 2 - 8}, kButtonZ);
        pageBack = item.get();
    }
    if (eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton("TitleScene-Forward.png", "TitleScene-Forward-On.png", "TitleScene-Forward-Disabled.png",
                               [this](eng::MenuItem*) { turnPage(1); })) {
        scenes::addMenu(this, item.get(), {w - 12, h / 2 - 8}, kButtonZ);
        pageForward = item.get();
    }
    if (kept.empty()) scenes::addSprite(this, "Replays-Empty.png", {w / 2, h / 2}, kButtonZ);
    buildPage(0);
    return true;
}

// Rounds up: 4 replays give 7 / 4 = 1 page, 5 give 8 / 4 = 2. An empty list still counts as one
// page, which keeps the range turnPage() clamps to valid.
int ReplaysLayer::getPages() const { return std::max(1, (int(kept.size()) + kRowsPerPage - 1) / kRowsPerPage); }

int ReplaysLayer::getFocusedIndex() const
{
    for (int place = 0; place < kRowsPerPage; ++place) {
        // The null test comes first so that an empty place cannot match a focus on nothing. With
        // the back button focused no row matches, and the result is -1.
        if (rows[place] != nullptr && rows[place] == focus.focused()) return page * kRowsPerPage + place;
    }
    return -1;
}

void ReplaysLayer::buildPage(int focusPlace)
{
    // Only the rows hang on this node. The page arrows belong to the layer, so a tapped arrow is
    // not removed while its own callback is running.
    if (pageNode != nullptr) pageNode->removeFromParent(true);
    eng::RefPtr<eng::Node> node = eng::Node::create();
    pageNode = node.get();
    addChild(pageNode, kPageZ);
    // The old pointers refer to rows just removed; on a short last page the places left over stay
    // null.
    std::fill(std::begin(rows), std::end(rows), nullptr);
    for (int place = 0; place < kRowsPerPage; ++place) {
        const std::size_t index = std::size_t(page * kRowsPerPage + place);
        if (index >= kept.size()) break;
        addRow(place, kept[index]);
    }
    // The arrows are switched off at the ends: on the first page there is no going back, on the
    // last no going forward.
    for (auto [button, enabled] : {std::pair{pageBack, page > 0}, std::pair{pageForward, page + 1 < getPages()}}) {
        if (button == nullptr) continue;
        button->setEnabled(enabled);
        button->setOpacity(enabled ? 255 : kDisabledOpacity);
    }
    std::vector<eng::MenuItem*> items;
    for (eng::MenuItem* row : rows) {
        if (row != nullptr) items.push_back(row);
    }
    // focusPlace is held to the rows there are: asking for place 3 on a page of two rows focuses
    // place 1. Without rows the back button gets the focus.
    eng::MenuItem* initial =
        items.empty() ? backButton : items[std::size_t(std::min(focusPlace, int(items.size()) - 1))];
    // Added last, so the front of the focus list is the first row whenever there is one; Up from
    // the back button relies on that.
    items.push_back(backButton);
    focus.setItems(items, initial);
}

void ReplaysLayer::addRow(int place, const KeptReplay& replay)
{
    // The callback keeps the position in the whole list, not the place on the page: page 2, place
    // 1 is 2 * 4 + 1 = 9.
    const int index = page * kRowsPerPage + place;
    eng::RefPtr<eng::MenuItemImage> row = scenes::makeButton("Replays-Row.png", "Replays-Row-On.png", "",
                                                             [this, index](eng::MenuItem*) { playIndex(index); });
    if (!row) return;
    // The rows are centred 40, 13, -14 and -41 points from the middle of the screen, going down.
    const float top = screenSize.height / 2 + 40;
    scenes::addMenu(pageNode, row.get(), {screenSize.width / 2, top - kRowSpacing * float(place)}, 0, kRowTag + place);
    rows[place] = row.get();

    const bool level = replay.kind == Replay::Kind::Level;
    eng::Sprite* what = addPicture(row.get(), level ? "Replays-Level.png" : "Replays-Game.png", {kEdge, kTopLine}, 0);
    const float afterWhat = kEdge + scenes::sizeOf(what).width + 3;
    if (level) {
        addLabel(row.get(), joined(replay.area, '-', replay.level), kNumbers, {afterWhat, kTopLine}, 0);
        // Held to 0 to 3, so any other count shows the nearest of these pictures.
        addPicture(row.get(), scenes::numberedFrame("Stars-%i.png", std::clamp(replay.stars, 0, 3)),
                   {kStarsX, kTopLine}, 0.5f);
    } else {
        // A game: the levels it cleared, and one star with its stars' sum.
        addLabel(row.get(), joined(replay.levelsCleared, '/', 32), kNumbers, {afterWhat, kTopLine}, 0);
        eng::Sprite* star = addPicture(row.get(), "Replays-Star-1.png", {kStarsX - 10, kTopLine}, 0);
        addLabel(row.get(), std::to_string(replay.stars), kNumbers,
                 {kStarsX - 10 + scenes::sizeOf(star).width + 2, kTopLine}, 0);
    }
    addLabel(row.get(), std::to_string(replay.score), kScoreNumbers, {kRowWidth - kEdge, kTopLine}, 1);
    addLabel(row.get(), dateOf(replay.recordedAt), kNumbers, {kEdge, kBottomLine}, 0);
    addLength(row.get(), replay.steps, {kRowWidth - kEdge, kBottomLine});
}

void ReplaysLayer::playIndex(int index)
{
    if (leaving || index < 0 || index >= int(kept.size())) return;
    Replay replay;
    std::string error;
    // A replay that fails to load leaves the screen as it is; `leaving` is set only after this, so
    // another row can still be chosen.
    if (!ReplayLibrary(ReplayLibrary::defaultFolder()).load(kept[std::size_t(index)], replay, error)) return;
    leaving = true;
    watch(std::move(replay));
}

void ReplaysLayer::watch(Replay replay) { ReplayWatch::start(std::move(replay)); }

bool ReplaysLayer::watchFile(const std::string& path, std::string& error)
{
    Replay replay;
    if (!replaycodec::readFile(path, replay, error)) return false;
    // ReplayWatch::start() would refuse such a replay without a reason, so it is caught here where
    // one can be given.
    if (replay.segments.empty()) {
        error = "damaged (no level in it)";
        return false;
    }
    watch(std::move(replay));
    return true;
}

void ReplaysLayer::backTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kTitleScene);
}

void ReplaysLayer::turnPage(int by, bool focusLast)
{
    const int next = std::clamp(page + by, 0, getPages() - 1);
    // At the first or last page the clamp gives the same page back, and returning here keeps the
    // rows and the focus untouched.
    if (next == page || leaving) return;
    page = next;
    // Going back by Up lands on the last row, so the focus moves on without a jump; other turns
    // start at the first row.
    buildPage(focusLast ? kRowsPerPage - 1 : 0);
}

void ReplaysLayer::onMenuKey(MenuKey key)
{
    if (leaving) return;
    const int index = getFocusedIndex();
    // Means something only when index is not -1, so the cases below test index before using place.
    // On page 1, index 6 is place 2.
    const int place = index - page * kRowsPerPage;
    switch (key) {
    case MenuKey::Confirm:
        focus.activate();
        break;
    case MenuKey::Back:
        backTap();
        break;
    case MenuKey::Left:
        turnPage(-1);
        break;
    case MenuKey::Right:
        turnPage(1);
        break;
    case MenuKey::Up:
        // From the top row Up goes to the page before, and on the first page it stays put. From
        // the back button it goes to the front of the focus list.
        if (index >= 0 && place == 0 && page > 0)
            turnPage(-1, true);
        else if (index >= 0 && place > 0)
            focus.focus(rows[place - 1]);
        else if (index < 0 && !focus.items().empty())
            focus.focus(focus.items().front());
        break;
    case MenuKey::Down:
        // From the bottom place Down turns the page, which does nothing on the last one. On a
        // shorter page it stops at the last row, and from the back button it does nothing.
        if (index >= 0 && place == kRowsPerPage - 1)
            turnPage(1);
        else if (index >= 0 && place + 1 < kRowsPerPage && rows[place + 1] != nullptr)
            focus.focus(rows[place + 1]);
        break;
    case MenuKey::None:
        break;
    }
}

void ReplaysLayer::onMenuHover(eng::Vec2 world)
{
    if (!leaving) focus.hover(world);
}
