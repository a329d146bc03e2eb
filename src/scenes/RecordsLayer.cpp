/*
 * Shows the saved records one page at a time inside a fixed frame of back and page arrows.
 * showPage drops the old page, fills a new node from the record keeper and ends in showDetail,
 * which draws what depends on the focus. One index, focused, ties it together: cellCentre turns it
 * into a position, taps turn a position back into it, and arrow keys step it through moveFocus. A
 * new focus redraws just the detail line and the highlight, while a sideways step off the grid
 * turns the page. The World page has no entries here and hands touches and keys to its own node.
 */
#include "scenes/RecordsLayer.h"

#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "records/Achievements.h"
#include "render/LabelBMFont.h"
#include "scenes/SceneSprites.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr const char* kSwitchSound = "SFX_LEVEL_SWITCH";
constexpr const char* kLetters = "whiteletters.fnt";
constexpr const char* kGreyLetters = "greyletters.fnt";
constexpr int kButtonZ = 200;
constexpr int kPageZ = 100;
constexpr int kFocusZ = -1;
constexpr std::uint8_t kLockedOpacity = 80;
// Entries per column of the achievements page: indices 0 to 5 stand on the left, 6 to 11 on the
// right. cellCentre, moveFocus and the height of the detail line all rest on it, and two columns
// hold at most twelve.
constexpr int kAchievementRows = 6;

// The World page writes its own title.
constexpr const char* kPageTitles[RecordsLayer::kPages] = {"Records-Scores.png", "Records-Levels.png",
                                                           "Records-Achievements.png", ""};

RecordKeeper& keeper() { return GameManager::sharedGameManager()->getRecords(); }

eng::LabelBMFont* addText(eng::Node* parent, const std::string& text, eng::Vec2 pos, eng::Vec2 anchor,
                          const char* font = kLetters)
{
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, font);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(pos);
    parent->addChild(label.get());
    return label.get();
}

// m:ss.hh of a clear in 1/60 s steps.
std::string clearTime(int frames)
{
    if (frames <= 0) return "-";
    // Widened before the multiplication, since an int would overflow above about 21 million
    // frames. The divisions round down: 5000 frames give 8333 hundredths, which print as 1:23.33.
    const long long hundredths = (long long)frames * 100 / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

// The columns of a table line: text and where it stands (x from the
// screen's centre, and which of its edges stands there: 0 left, 1 right,
// 0.5 centre). The letter font is proportional, so every column is a label
// of its own.
struct Column {
    std::string text;
    float x;
    float anchor;
};

// place counts from 0, so the first game shows "1.". buildScores draws these columns and
// scoreLines joins them, which keeps text and screen the same. A game with the ending leaves the
// level column empty, and buildScores puts a picture at the same x, 28.
std::vector<Column> tableColumns(std::size_t place, const GameRecord& game)
{
    std::string level = std::to_string(game.area);
    level += '-';
    level += std::to_string(game.level);
    return {
        {std::to_string(place + 1) + ".", -72, 1}, {game.name, -68, 0},
        {std::to_string(game.score), 14, 1},       {game.ending ? std::string() : level, 28, 0.5f},
        {std::to_string(game.stars), 50, 1},       {game.date.empty() ? std::string("----------") : game.date, 56, 0},
    };
}

} // namespace

eng::RefPtr<RecordsLayer> RecordsLayer::create() { return eng::createWithInit<RecordsLayer>(); }

// The order matters: screenSize places everything, and the arrows must exist before showPage sets
// which of them are enabled.
bool RecordsLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    buildFrame();
    showPage(Page::Scores);
    setTouchEnabled(true);
    return true;
}

void RecordsLayer::buildFrame()
{
    const float w = screenSize.width, h = screenSize.height;
    eng::Node* batch = scenes::addSheetBatch(this);
    scenes::addSprite(batch, "Space-BG.png", {w / 2, h / 2});
    if (eng::RefPtr<eng::MenuItemImage> back = scenes::makeButton(
            "Back-Button.png", "Back-Button-On.png", "", eng::MenuItem::bind(this, &RecordsLayer::backButtonTap)))
        scenes::addMenu(this, back.get(), {15, h - back->getContentSize().height / 2 - 6}, kButtonZ, kBackTag);
    struct Arrow {
        const char *normal, *on, *disabled;
        void (RecordsLayer::*tap)(eng::MenuItem*);
        float x;
        int tag;
        eng::MenuItem** item;
    };
    const Arrow arrows[] = {
        {"TitleScene-Back.png", "TitleScene-Back-On.png", "TitleScene-Back-Disabled.png", &RecordsLayer::pageBackTap,
         14, kPageBackTag, &pageBack},
        {"TitleScene-Forward.png", "TitleScene-Forward-On.png", "TitleScene-Forward-Disabled.png",
         &RecordsLayer::pageForwardTap, w - 14, kPageForwardTag, &pageForward},
    };
    for (const Arrow& a : arrows) {
        eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton(a.normal, a.on, a.disabled, eng::MenuItem::bind(this, a.tap));
        // The pointer is kept only once a menu has taken the item, because the local reference
        // ends with this turn of the loop. Otherwise it stays null, which showPage checks.
        if (scenes::addMenu(this, item.get(), {a.x, h / 2}, kButtonZ, a.tag) != nullptr) *a.item = item.get();
    }
}

// Replaces the page and puts the focus back on its first entry. The pointers into the old page are
// cleared before its node goes; left as they were, they would dangle, and showDetail would act on
// destroyed nodes.
void RecordsLayer::showPage(Page shown)
{
    page = shown;
    focused = 0;
    focusFrame = nullptr;
    watchable.clear();
    watchItems.clear();
    world = nullptr;
    removeChildByTag(kPageTag, true);
    eng::RefPtr<eng::Node> node = eng::Node::create();
    pageNode = node.get();
    addChild(node.get(), kPageZ, kPageTag);
    const float w = screenSize.width, h = screenSize.height;
    if (*kPageTitles[int(page)] != 0) scenes::addSprite(pageNode, kPageTitles[int(page)], {float(int(w / 2)), h - 12});
    switch (page) {
    case Page::Scores:
        buildScores(pageNode);
        break;
    case Page::Levels:
        buildLevels(pageNode);
        break;
    case Page::Achievements:
        buildAchievements(pageNode);
        break;
    case Page::World:
        if (eng::RefPtr<WorldPage> shown = WorldPage::create(screenSize)) {
            world = shown.get();
            pageNode->addChild(shown.get());
        }
        break;
    }
    // The pages don't wrap: at either end the arrow with nowhere to go is disabled and drawn at
    // half opacity.
    const bool first = page == Page::Scores;
    const bool last = int(page) == kPages - 1;
    if (pageBack != nullptr) {
        pageBack->setEnabled(!first);
        pageBack->setOpacity(first ? 128 : 255);
    }
    if (pageForward != nullptr) {
        pageForward->setEnabled(!last);
        pageForward->setOpacity(last ? 128 : 255);
    }
    showDetail();
}

// Draws one row per game, in the keeper's order. Without games it shows a single picture and
// leaves watchable empty, which the watch handlers catch by its size.
void RecordsLayer::buildScores(eng::Node* into)
{
    const Records& records = keeper().records();
    const float cx = float(int(screenSize.width / 2));
    if (records.games().empty()) {
        scenes::addSprite(into, "Records-None.png", {cx, float(int(screenSize.height / 2))});
        return;
    }
    for (std::size_t i = 0; i < records.games().size(); ++i) {
        const eng::Vec2 centre = cellCentre(int(i));
        const GameRecord& game = records.games()[i];
        for (const Column& column : tableColumns(i, game))
            addText(into, column.text, {cx + column.x, centre.y}, {column.anchor, 0.5f});
        // The ending instead of a level: its own word, where the level stands.
        if (game.ending) scenes::addSprite(into, "Records-Ending.png", {cx + 28, centre.y});
        // Pushed for every row, before either continue, so that the index in watchable equals the
        // row. An empty string marks a row without a replay to watch.
        watchable.push_back(keeper().canWatch(game.replay) ? game.replay : std::string());
        if (watchable.back().empty()) continue;
        // The row number becomes the button's tag, which leads watchTap to the replay and
        // showDetail to the focused button. watchItems holds just the rows that got a button, so a
        // position in it can't stand for the row.
        eng::RefPtr<eng::MenuItemImage> watch = scenes::makeButton("Records-Watch.png", "Records-Watch-On.png", "",
                                                                   eng::MenuItem::bind(this, &RecordsLayer::watchTap));
        if (!watch) continue;
        // Left of the place: the page's forward arrow stands at the right edge.
        if (scenes::addMenu(into, watch.get(), {cx - 84, centre.y}, kButtonZ, eng::kNoTag, int(i)) != nullptr)
            watchItems.push_back(watch.get());
    }
}

std::vector<std::string> RecordsLayer::scoreLines() const
{
    std::vector<std::string> lines;
    const Records& records = keeper().records();
    for (std::size_t i = 0; i < records.games().size(); ++i) {
        std::string line;
        for (const Column& column : tableColumns(i, records.games()[i])) {
            if (!line.empty()) line += ' ';
            line += column.text;
        }
        lines.push_back(line);
    }
    return lines;
}

void RecordsLayer::buildLevels(eng::Node* into)
{
    const Records& records = keeper().records();
    const float cx = float(int(screenSize.width / 2));
    for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
        const eng::Vec2 top = cellCentre(level - 1);
        addText(into, std::to_string(level), {top.x, top.y + 11}, {0.5f, 0.5f}, kGreyLetters);
    }
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        const eng::Vec2 first = cellCentre((area - 1) * GameRules::kLevelsPerArea);
        addText(into, std::to_string(area), {cx - 86, first.y}, {0.5f, 0.5f}, kGreyLetters);
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            // showDetail and focusedLevelReplay undo this sum with a division and a remainder, so
            // the three must change together. Area 2, level 1 gets the index kLevelsPerArea, the
            // first cell of the second row.
            const int index = (area - 1) * GameRules::kLevelsPerArea + level - 1;
            scenes::addSprite(into, scenes::numberedFrame("Stars-%i.png", records.level(area, level)->bestStars),
                              cellCentre(index));
        }
    }
}

void RecordsLayer::buildAchievements(eng::Node* into)
{
    const Records& records = keeper().records();
    int index = 0;
    for (const AchievementInfo& info : Achievements::all()) {
        const bool unlocked = records.achievement(info.id) != nullptr;
        scenes::addSprite(into, info.title, cellCentre(index++), 0, eng::kNoTag, unlocked ? 255 : kLockedOpacity);
    }
}

// The line under the grid about the focused entry, and the focus frame.
void RecordsLayer::showDetail()
{
    if (pageNode == nullptr) return;
    // The level's watch button hangs in the detail node and goes with it, so levelWatch must be
    // forgotten at once.
    pageNode->removeChildByTag(kDetailTag, true);
    levelWatch = nullptr;
    if (focusFrame != nullptr) focusFrame->removeFromParent();
    focusFrame = nullptr;
    // On the table the focus shows on the focused game's watch button.
    for (eng::MenuItem* watch : watchItems) {
        if (watch->getTag() == focused)
            watch->selected();
        else
            watch->unselected();
    }
    const char* frame = page == Page::Levels ? "Records-Cell-On.png" : "Records-Row-On.png";
    if (page != Page::Scores && entries() > 0)
        focusFrame = scenes::addSprite(pageNode, frame, cellCentre(focused), kFocusZ);

    eng::RefPtr<eng::Node> detail = eng::Node::create();
    pageNode->addChild(detail.get(), 0, kDetailTag);
    const Records& records = keeper().records();
    const float cx = float(int(screenSize.width / 2));
    // Measured from the last row of the grid. On the achievements page that row sits at top - 71,
    // so the description stands at top - 87 and the date 11 lower. The 31 is a fixed last index: a
    // change to the number of areas or levels must change it too.
    const float y = page == Page::Levels ? cellCentre(31).y - 18 : cellCentre(kAchievementRows - 1).y - 16;
    if (page == Page::World) {
        return;
    } else if (page == Page::Levels) {
        const int area = focused / GameRules::kLevelsPerArea + 1, level = focused % GameRules::kLevelsPerArea + 1;
        // Dereferenced without a test: showPage and setFocused keep focused within the page's
        // entries, so area and level stay in the ranges that buildLevels walks.
        const LevelBest& best = *records.level(area, level);
        addText(detail.get(), std::to_string(area) + "-" + std::to_string(level), {cx - 86, y}, {0, 0.5f});
        scenes::addSprite(detail.get(), "Records-Best.png", {cx - 50, y});
        addText(detail.get(), best.bestStars > 0 ? std::to_string(best.bestScore) : "-", {cx - 34, y}, {0, 0.5f});
        scenes::addSprite(detail.get(), "Records-Time.png", {cx + 22, y});
        addText(detail.get(), clearTime(best.bestStars > 0 ? best.fastestFrames : 0), {cx + 38, y}, {0, 0.5f});
        if (!focusedLevelReplay().empty()) {
            eng::RefPtr<eng::MenuItemImage> watch =
                scenes::makeButton("Records-Watch.png", "Records-Watch-On.png", "",
                                   eng::MenuItem::bind(this, &RecordsLayer::watchLevelTap));
            if (watch && scenes::addMenu(detail.get(), watch.get(), {cx + 84, y}, kButtonZ) != nullptr) {
                // The level's watch is what Enter presses: it shows the focus.
                watch->selected();
                levelWatch = watch.get();
            }
        }
    } else if (page == Page::Achievements) {
        const AchievementInfo& info = Achievements::all()[std::size_t(focused)];
        scenes::addSprite(detail.get(), info.description, {cx, y});
        const AchievementRecord* unlocked = records.achievement(info.id);
        addText(detail.get(), unlocked != nullptr ? unlocked->date : std::string("----------"), {cx, y - 11},
                {0.5f, 0.5f}, unlocked != nullptr ? kLetters : kGreyLetters);
    }
}

// World gives 0, and that switches off the focus code for it: setFocused refuses the index and
// moveFocus returns false, so Left and Right turn the page.
int RecordsLayer::entries() const
{
    switch (page) {
    case Page::Scores:
        return int(keeper().records().games().size());
    case Page::Levels:
        return GameRules::kAreas * GameRules::kLevelsPerArea;
    case Page::Achievements:
        return int(Achievements::all().size());
    case Page::World:
        break;
    }
    return 0;
}

int RecordsLayer::columns() const
{
    switch (page) {
    case Page::Levels:
        return GameRules::kLevelsPerArea;
    case Page::Achievements:
        return 2;
    case Page::World:
    case Page::Scores:
        break;
    }
    return 1;
}

// Scores: one row each; levels: area by row, level by column; achievements:
// two columns, down the first, then the second.
eng::Vec2 RecordsLayer::cellCentre(int index) const
{
    const float cx = float(int(screenSize.width / 2));
    const float top = float(int(screenSize.height)) - 30;
    switch (page) {
    case Page::Scores:
        return {cx, top - 10 - 11.0f * float(index)};
    case Page::Levels:
        return {cx - 58 + 40.0f * float(index % GameRules::kLevelsPerArea),
                top - 10 - 12.0f * float(index / GameRules::kLevelsPerArea)};
    case Page::Achievements:
        return {cx + (index < kAchievementRows ? -48.0f : 48.0f), top - 6 - 13.0f * float(index % kAchievementRows)};
    case Page::World:
        break;
    }
    return {cx, top};
}

// On the two pages tapped by cell, the sizes stay within the spacing of cellCentre, 40 by 12 and
// 96 by 13.
eng::Size RecordsLayer::cellSize() const { return page == Page::Levels ? eng::Size{38, 11} : eng::Size{96, 12}; }

void RecordsLayer::setFocused(int index)
{
    if (index < 0 || index >= entries() || index == focused) return;
    focused = index;
    showDetail();
}

// The result says whether the arrow was used up, not whether the focus moved: onMenuKey turns the
// page on false for Left and Right and ignores it for Up and Down.
bool RecordsLayer::moveFocus(int dx, int dy)
{
    const int count = entries();
    if (count == 0) return false;
    if (page == Page::Scores) {
        if (dx != 0) return false;
        setFocused(std::clamp(focused + dy, 0, count - 1));
        return true;
    }
    int next = focused;
    if (page == Page::Levels) {
        // The column is checked before the sum, as a step off the right end would otherwise land
        // on the next area's first level.
        const int column = focused % GameRules::kLevelsPerArea + dx;
        if (column < 0 || column >= GameRules::kLevelsPerArea) return false;
        next = focused + dx + dy * GameRules::kLevelsPerArea;
    } else {
        const int column = (focused < kAchievementRows ? 0 : 1) + dx;
        if (column < 0 || column > 1) return false;
        next = focused + dx * kAchievementRows + dy;
        // Down from 5 would give 6, the top of the other column, so the focus stays where it is
        // and the key still counts as used.
        if (dy != 0 && (next / kAchievementRows != focused / kAchievementRows)) return true;
        // The second column may be shorter: with eleven entries, Right from 5 aims at 11 and lands
        // on 10.
        if (dx != 0) next = std::min(next, count - 1);
    }
    if (next < 0 || next >= count) return dx == 0; // up or down at the end stays put
    setFocused(next);
    return true;
}

void RecordsLayer::turnPage(int by)
{
    const int next = int(page) + by;
    if (next < 0 || next >= kPages) return;
    GameManager::sharedGameManager()->playSoundEffect(kSwitchSound);
    showPage(Page(next));
}

void RecordsLayer::pageBackTap(eng::MenuItem*)
{
    if (!leaving) turnPage(-1);
}

void RecordsLayer::pageForwardTap(eng::MenuItem*)
{
    if (!leaving) turnPage(1);
}

// leaving is set first, so a second tap or key during the scene change does nothing. A previous
// scene other than the level select leads to the title.
void RecordsLayer::backButtonTap(eng::MenuItem*)
{
    if (leaving) return;
    leaving = true;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    const SceneTypes from = manager->getPreviousScene();
    manager->runSceneWithID(from == kLevelSelectScene ? kLevelSelectScene : kTitleScene);
}

void RecordsLayer::watchTap(eng::MenuItem* item)
{
    if (leaving || item == nullptr || item->getTag() < 0 || std::size_t(item->getTag()) >= watchable.size()) return;
    keeper().watch(watchable[std::size_t(item->getTag())]);
}

// Empty unless the level has stars and the keeper can play its replay. The detail line and
// watchLevelTap share this test, so the button and Enter agree.
std::string RecordsLayer::focusedLevelReplay() const
{
    if (page != Page::Levels) return {};
    const LevelBest* best =
        keeper().records().level(focused / GameRules::kLevelsPerArea + 1, focused % GameRules::kLevelsPerArea + 1);
    if (best == nullptr || best->bestStars == 0 || !keeper().canWatch(best->replay)) return {};
    return best->replay;
}

void RecordsLayer::watchLevelTap(eng::MenuItem*)
{
    if (leaving) return;
    const std::string replay = focusedLevelReplay();
    if (!replay.empty()) keeper().watch(replay);
}

bool RecordsLayer::onTouchBegan(eng::Touch& touch)
{
    if (leaving || page == Page::Scores) return false;
    const eng::Vec2 p = convertToNodeSpace(touch.getLocation());
    if (page == Page::World) return world != nullptr && world->touch(p);
    const eng::Size size = cellSize();
    for (int i = 0; i < entries(); ++i) {
        const eng::Vec2 c = cellCentre(i);
        if (std::abs(p.x - c.x) <= size.width / 2 && std::abs(p.y - c.y) <= size.height / 2) {
            setFocused(i);
            return true;
        }
    }
    return false;
}

void RecordsLayer::onMenuKey(MenuKey key)
{
    if (leaving) return;
    // The World page gets the first say; a key it returns false for goes on to the switch, where
    // Left and Right can turn the page and Back leaves.
    if (world != nullptr && world->key(key)) return;
    switch (key) {
    case MenuKey::Left:
        if (!moveFocus(-1, 0)) turnPage(-1);
        break;
    case MenuKey::Right:
        if (!moveFocus(1, 0)) turnPage(1);
        break;
    case MenuKey::Up:
        moveFocus(0, -1);
        break;
    case MenuKey::Down:
        moveFocus(0, 1);
        break;
    case MenuKey::Confirm:
        // watchable has one entry per row, so the size test also covers an empty table, where
        // focused is 0.
        if (page == Page::Scores && std::size_t(focused) < watchable.size()) keeper().watch(watchable[focused]);
        if (page == Page::Levels) watchLevelTap();
        break;
    case MenuKey::Back:
        backButtonTap();
        break;
    case MenuKey::None:
        break;
    }
}
