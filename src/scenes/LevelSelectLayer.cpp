/*
 * Shows one page of four level buttons and turns taps, keys and hovering into a page change, a
 * focus move or a change of scene. init() builds the sprites and buttons once; from then on
 * showPage() refreshes those same objects for the current area, stores the page and rebuilds the
 * focus. The enabled state of the buttons is the layer's own record of what is open, and the focus
 * and Confirm read it instead of asking Progress again. Once leaving is set, taps, keys and
 * hovering have no effect, so one scene change at most is asked for.
 */
#include "scenes/LevelSelectLayer.h"

#include "actions/Actions.h"
#include "manager/AreaTable.h"
#include "manager/GameManager.h"
#include "manager/Progress.h"
#include "manager/Settings.h"
#include "scenes/SceneSprites.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kTapSound = "SFX_LEVEL_BUTTON_TAP";
constexpr const char* kSwitchSound = "SFX_LEVEL_SWITCH";
constexpr const char* kLabelFont = "whitebluenumbers.fnt";
constexpr std::uint8_t kDisabledOpacity = 128;

// Offsets of the four level buttons from the screen centre.
constexpr eng::Vec2 kButtonOffsets[LevelSelectLayer::kLevelsPerPage] = {{-57, 22}, {58, 22}, {-57, -23}, {58, -23}};
constexpr float kLabelDy = -1;
constexpr float kStarsDy = -18;

// Dims the arrow as well as disabling it, to 128 of 255, about half. A button that could not be
// made leaves its field null, which is passed over here.
void setPageButton(eng::MenuItemImage* button, bool enabled)
{
    if (button == nullptr) return;
    button->setEnabled(enabled);
    button->setOpacity(enabled ? 255 : kDisabledOpacity);
}

} // namespace

eng::RefPtr<LevelSelectLayer> LevelSelectLayer::create() { return eng::createWithInit<LevelSelectLayer>(); }

bool LevelSelectLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    // Opening the level select ends a game in progress: LoadingLayer resumes only while the stored
    // GameOver is false, so the next launch goes to the story.
    Progress progress;
    progress.setGameOver(true);
    progress.save();

    screenSize = GameManager::sharedGameManager()->contentSize();
    spriteBatch = scenes::addSheetBatch(this);
    scenes::addSprite(spriteBatch, "Space-BG.png", {screenSize.width / 2, screenSize.height / 2});
    blackCover = scenes::addCover(spriteBatch, "Color-Black.png", screenSize, kCoverZ);

    // A stored page outside 0..7 is not a page: the first one shows instead.
    currentPage = Settings().levelSelectPage();

    buildAreaPictures();
    buildButtons();
    // Comes after both builders, since it fills in the digit, title, planet, labels and stars that
    // they create with starting contents.
    updateArea();
    fadeIn();
    return true;
}

void LevelSelectLayer::buildAreaPictures()
{
    const float cx = screenSize.width / 2;
    const float cy = screenSize.height / 2;
    areaCaption = scenes::addSprite(spriteBatch, "Level-Area.png", {cx - 5, cy + 55}, kAreaZ);
    areaDigit = scenes::addSprite(spriteBatch, "Char-Yellow-1.png", {cx + 16, cy + 55}, kAreaZ);
    areaTitle = scenes::addSprite(spriteBatch, "Level-Title-Moon.png", {cx, cy + 46}, kAreaZ);
    planet = scenes::addSprite(spriteBatch, "Moon-3.png", {cx, cy}, kAreaZ);
}

void LevelSelectLayer::buildButtons()
{
    const float w = screenSize.width;
    const float h = screenSize.height;
    const float cx = w / 2;
    const float cy = h / 2;

    if (eng::RefPtr<eng::MenuItemImage> back = scenes::makeButton(
            "Back-Button.png", "Back-Button-On.png", "", eng::MenuItem::bind(this, &LevelSelectLayer::backButtonTap))) {
        scenes::addMenu(this, back.get(), {15, h - back->getContentSize().height / 2 - 6}, kBackZ);
        backToTitle = back.get();
    }
    // Off the keyboard's focus, which walks the levels and turns the pages.
    if (eng::RefPtr<eng::MenuItemImage> records =
            scenes::makeButton("TitleScene-Records.png", "TitleScene-Records-On.png", "",
                               eng::MenuItem::bind(this, &LevelSelectLayer::recordsButtonTap))) {
        const eng::Size size = records->getContentSize();
        scenes::addMenu(this, records.get(), {w - size.width / 2 - 6, h - size.height / 2 - 6}, kBackZ, kRecordsTag);
    }
    if (eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton("TitleScene-Back.png", "TitleScene-Back-On.png", "TitleScene-Back-Disabled.png",
                               eng::MenuItem::bind(this, &LevelSelectLayer::backTap))) {
        scenes::addMenu(this, item.get(), {14, cy}, kPageBackZ);
        pageBack = item.get();
    }
    if (eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton("TitleScene-Forward.png", "TitleScene-Forward-On.png", "TitleScene-Forward-Disabled.png",
                               eng::MenuItem::bind(this, &LevelSelectLayer::forwardTap))) {
        scenes::addMenu(this, item.get(), {w - 14, cy}, kPageForwardZ);
        pageForward = item.get();
    }

    using Tap = void (LevelSelectLayer::*)(eng::MenuItem*);
    // The handlers are given no level number, so each button has its own: entry i starts level i +
    // 1. This table and kButtonOffsets are written out for four levels; a larger kLevelsPerPage
    // would leave null handlers and zero offsets in the extra slots.
    constexpr Tap kTaps[kLevelsPerPage] = {&LevelSelectLayer::level1Tap, &LevelSelectLayer::level2Tap,
                                           &LevelSelectLayer::level3Tap, &LevelSelectLayer::level4Tap};
    for (int i = 0; i < kLevelsPerPage; ++i) {
        // For i = 2 this is cx - 57, cy - 23: level 3, lower left. The label and the stars hang
        // from the same point, 1 and 18 below it.
        const eng::Vec2 at{cx + kButtonOffsets[i].x, cy + kButtonOffsets[i].y};
        if (eng::RefPtr<eng::MenuItemImage> item =
                scenes::makeButton("Level-Button.png", "Level-Button-On.png", "Level-Button-Locked.png",
                                   eng::MenuItem::bind(this, kTaps[i]))) {
            scenes::addMenu(this, item.get(), at, kLevelButtonZ, kLevelButtonTag);
            levelButtons[i] = item.get();
        }
        if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", kLabelFont)) {
            label->setPosition(at.x, at.y + kLabelDy);
            addChild(label.get(), kLabelZ);
            levelLabels[i] = label.get();
        }
        stars[i] =
            scenes::addSprite(spriteBatch, scenes::numberedFrame("Stars-%i.png", 0), {at.x, at.y + kStarsDy}, kAreaZ);
    }
}

void LevelSelectLayer::fadeIn()
{
    if (blackCover != nullptr) blackCover->runAction(eng::FadeOut::create(kCoverFadeSeconds).get());
    // Leaves 0.1 s after the fade ends, so the cover is already clear when it is taken away.
    schedule(&LevelSelectLayer::removeCover, kCoverRemoveSeconds);
}

void LevelSelectLayer::removeCover(float /*dt*/)
{
    // Without this the call would repeat every 0.35 s.
    unschedule(&LevelSelectLayer::removeCover);
    if (blackCover != nullptr) blackCover->removeFromParent(true);
    // The sprite may be gone once its parent lets go of it; with null here, a later fadeIn() or
    // removeCover() passes over it.
    blackCover = nullptr;
}

// init() and both page arrows come through here, so they land on the last open level.
void LevelSelectLayer::updateArea() { showPage(currentPage, FocusOnPage::LastOpen); }

// The page is not checked here: callers keep it within 0..7, as it is stored unchanged and the
// area is taken as page + 1.
void LevelSelectLayer::showPage(int page, FocusOnPage landing)
{
    currentPage = page;
    Settings settings;
    settings.setLevelSelectPage(currentPage);
    settings.save();

    // Paging does not depend on what is open.
    setPageButton(pageBack, currentPage > 0);
    setPageButton(pageForward, currentPage < kPages - 1);

    const int area = currentPage + 1;
    const Progress progress;
    for (int level = 1; level <= kLevelsPerPage; ++level) {
        const bool open = progress.isOpen(area, level);
        // isOpenOnPage() reads the state set here, so this loop has to run before setFocus(). On
        // page 1 with 2-1 and 2-2 open, the labels read "2-1", "2-2" and two empty strings.
        if (eng::MenuItemImage* button = levelButtons[level - 1]) button->setEnabled(open);
        if (eng::LabelBMFont* label = levelLabels[level - 1])
            label->setString(open ? std::to_string(area) + "-" + std::to_string(level) : "");
        scenes::showFrame(stars[level - 1], scenes::numberedFrame("Stars-%i.png", progress.stars(area, level)));
    }
    scenes::showFrame(areaDigit, scenes::numberedFrame("Char-Yellow-%i.png", area));
    // An area without a row keeps the title and planet that were already showing.
    if (const AreaRow* pictures = AreaTable::find(area)) {
        scenes::showFrame(areaTitle, pictures->bannerTitle);
        scenes::showFrame(planet, pictures->bannerPlanet);
    }
    // LastOpen tries 4, 3, 2, 1: with levels 1 and 2 open it lands on 2. With none open the result
    // is 0, which names no button.
    setFocus(landing == FocusOnPage::FirstOpen ? nextOpenLevel(0, 1) : nextOpenLevel(kLevelsPerPage + 1, -1));
}

bool LevelSelectLayer::isOpenOnPage(int level) const
{
    // Takes any number: 0, the value for no focus, and numbers past the page count as not open.
    const eng::MenuItemImage* button = level >= 1 && level <= kLevelsPerPage ? levelButtons[level - 1] : nullptr;
    return button != nullptr && button->isEnabled();
}

// `from` itself is left out of the search, so 0 with step 1 covers 1 to 4, and 5 with step -1
// covers 4 to 1. A step of 0 on a locked level would loop for good.
int LevelSelectLayer::nextOpenLevel(int from, int step) const
{
    for (int level = from + step; level >= 1 && level <= kLevelsPerPage; level += step) {
        if (isOpenOnPage(level)) return level;
    }
    return 0;
}

void LevelSelectLayer::setFocus(int level)
{
    // Only open buttons are handed over, which keeps the focus off locked ones. The list is made
    // anew for each page because the same four buttons are reused while the open set changes.
    std::vector<eng::MenuItem*> open;
    for (int n = 1; n <= kLevelsPerPage; ++n) {
        if (isOpenOnPage(n)) open.push_back(levelButtons[n - 1]);
    }
    focus.setItems(open, getLevelButton(level));
    syncFocusedLevel();
}

void LevelSelectLayer::syncFocusedLevel()
{
    focusedLevel = 0;
    for (int n = 1; n <= kLevelsPerPage; ++n) {
        // The null check keeps a button that was never made from matching a focus that holds
        // nothing.
        if (levelButtons[n - 1] != nullptr && levelButtons[n - 1] == focus.focused()) focusedLevel = n;
    }
}

bool LevelSelectLayer::moveFocus(eng::FocusDirection direction)
{
    if (!focus.move(direction)) return false;
    syncFocusedLevel();
    return true;
}

void LevelSelectLayer::levelTap(int level)
{
    if (leaving) return;
    // Set before the scene is asked for, so a second tap or key press cannot ask for another.
    leaving = true;
    const int area = currentPage + 1;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    // Area and level have to be in GameManager before the game scene is asked for.
    manager->setCurrentAreaA(area);
    manager->setCurrentAreaB(level);
    Progress().setRestartLevel(area, level);
    manager->runSceneWithID(kGameScene);
}

void LevelSelectLayer::level1Tap(eng::MenuItem* /*item*/) { levelTap(1); }
void LevelSelectLayer::level2Tap(eng::MenuItem* /*item*/) { levelTap(2); }
void LevelSelectLayer::level3Tap(eng::MenuItem* /*item*/) { levelTap(3); }
void LevelSelectLayer::level4Tap(eng::MenuItem* /*item*/) { levelTap(4); }

void LevelSelectLayer::forwardTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    // From page 7 the sum is 8, which is cut back to 7: the last page is shown again, without the
    // switch sound.
    int page = currentPage + 1;
    if (page < kPages)
        GameManager::sharedGameManager()->playSoundEffect(kSwitchSound);
    else
        page = kPages - 1;
    currentPage = page;
    updateArea();
}

void LevelSelectLayer::backTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    // Page 0 gives -1, which is raised to 0, again without the sound.
    int page = currentPage - 1;
    if (page < 0)
        page = 0;
    else
        GameManager::sharedGameManager()->playSoundEffect(kSwitchSound);
    currentPage = page;
    updateArea();
}

void LevelSelectLayer::backButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    leaving = true;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    manager->setStorySkipped(false);
    manager->runSceneWithID(kTitleScene);
}

void LevelSelectLayer::recordsButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    leaving = true;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    manager->runSceneWithID(kRecordsScene);
}

void LevelSelectLayer::onMenuKey(MenuKey key)
{
    if (leaving) return;
    switch (key) {
    case MenuKey::Right:
        // A failed move means no open level to the right, and that turns the page. forwardTap()
        // lands on the last open level, so the focus is then moved to the first, the nearest when
        // coming from the left.
        if (!moveFocus(eng::FocusDirection::Right) && currentPage < kPages - 1) {
            forwardTap();
            setFocus(nextOpenLevel(0, 1));
        }
        break;
    case MenuKey::Left:
        // Needs no setFocus() of its own, because backTap() already lands on the last open level.
        if (!moveFocus(eng::FocusDirection::Left) && currentPage > 0) backTap();
        break;
    case MenuKey::Up:
        moveFocus(eng::FocusDirection::Up);
        break;
    case MenuKey::Down:
        moveFocus(eng::FocusDirection::Down);
        break;
    case MenuKey::Confirm:
        // levelTap() does not check that a level is open, so it is checked here; with no focus,
        // focusedLevel is 0 and nothing starts.
        if (isOpenOnPage(focusedLevel)) levelTap(focusedLevel);
        break;
    case MenuKey::Back:
        backButtonTap();
        break;
    case MenuKey::None:
        break;
    }
}

void LevelSelectLayer::onMenuHover(eng::Vec2 world)
{
    if (!leaving && focus.hover(world)) syncFocusedLevel();
}

eng::MenuItemImage* LevelSelectLayer::getLevelButton(int n) const
{
    // setFocus() relies on the null for 0 when the page has no open level.
    return n >= 1 && n <= kLevelsPerPage ? levelButtons[n - 1] : nullptr;
}

eng::LabelBMFont* LevelSelectLayer::getLevelLabel(int n) const
{
    return n >= 1 && n <= kLevelsPerPage ? levelLabels[n - 1] : nullptr;
}

eng::Sprite* LevelSelectLayer::getStars(int n) const { return n >= 1 && n <= kLevelsPerPage ? stars[n - 1] : nullptr; }
