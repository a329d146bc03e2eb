/*
 * Builds the how-to-play page once and then only changes what it shows. init lays out the tabs,
 * the control rows and the goal rows, and showInput fills in everything that depends on the input
 * kind: the lit tab, the control names and the control pictures. Taps and menu keys both end in
 * showInput or backButtonTap. The arrays tabs, names and pictures run parallel to the tables
 * below, so an index means the same tab or row in both.
 */
#include "scenes/HowToPlayLayer.h"

#include "manager/GameManager.h"
#include "scenes/SceneSprites.h"
#include "ui/ControlNames.h"

namespace {

constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr const char* kFont = "whiteletters.fnt";
constexpr int kButtonZ = 1000;
constexpr int kTextZ = 10;

struct Tab {
    InputKind input;
    const char* normal;
    const char* on;
};
// The order is the one on screen from left to right, and the one the Left and Right keys step
// through.
constexpr Tab kTabs[] = {
    {InputKind::Keys, "HowToPlay-Keys.png", "HowToPlay-Keys-On.png"},
    {InputKind::Gamepad, "HowToPlay-Pad.png", "HowToPlay-Pad-On.png"},
    {InputKind::Touch, "HowToPlay-Touch.png", "HowToPlay-Touch-On.png"},
};

// One action: its caption, and the on-screen control that does it (shown
// half size, as big as the words beside it).
struct ControlRow {
    PlayAction action;
    const char* caption;
    const char* control;
};
// The row number also picks the entry in names and pictures. With fewer entries than kRows the
// code would still compile, leaving rows with null picture names.
constexpr ControlRow kControlRows[HowToPlayLayer::kRows] = {
    {PlayAction::TurnLeft, "HowToPlay-TurnLeft.png", "Controller-DPad-Left.png"},
    {PlayAction::TurnRight, "HowToPlay-TurnRight.png", "Controller-DPad-Right.png"},
    {PlayAction::Fire, "HowToPlay-Fire.png", "Controller-Fire.png"},
    {PlayAction::Thrust, "HowToPlay-Thrust.png", "Controller-Thrust.png"},
    {PlayAction::Pause, "HowToPlay-Pause.png", "Controller-Pause.png"},
};
constexpr float kControlScale = 0.5f;

struct GoalRow {
    const char* picture;
    const char* text;
};
constexpr GoalRow kGoalRows[] = {
    {"Astronaut-1000.png", "HowToPlay-Astronauts.png"},
    {"Power-Up-Fuel-0.png", "HowToPlay-FuelText.png"},
    {"Power-Up-Shields-0.png", "HowToPlay-ShieldsText.png"},
    {"Stars-3.png", "HowToPlay-StarsText.png"},
};
constexpr float kGoalIconWidth = 34; // the widest picture, the stars
// The two columns need this many points side by side.
constexpr float kSideBySideWidth = 400;

// An input without a tab counts as the first one, so onMenuKey has a valid index to step from.
int tabIndex(InputKind input)
{
    for (int i = 0; i < int(std::size(kTabs)); ++i)
        if (kTabs[i].input == input) return i;
    return 0;
}

} // namespace

eng::RefPtr<HowToPlayLayer> HowToPlayLayer::create() { return eng::createWithInit<HowToPlayLayer>(); }

bool HowToPlayLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    const float w = screenSize.width, h = screenSize.height;
    eng::Node* batch = scenes::addSheetBatch(this);
    scenes::addSprite(batch, "Space-BG.png", {w / 2, h / 2});
    scenes::addSprite(this, "HowToPlay-Title.png", {w / 2, h - 10}, kTextZ);
    if (eng::RefPtr<eng::MenuItemImage> back = scenes::makeButton(
            "Back-Button.png", "Back-Button-On.png", "", eng::MenuItem::bind(this, &HowToPlayLayer::backButtonTap)))
        scenes::addMenu(this, back.get(), {15, h - back->getContentSize().height / 2 - 6}, kButtonZ, kBackTag);

    const float tabY = h - 30;
    // i - 1 centres the three tabs: they stand at w / 2 - 60, w / 2 and w / 2 + 60. Another number
    // of tabs needs another offset.
    for (int i = 0; i < int(std::size(kTabs)); ++i) {
        eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton(kTabs[i].normal, kTabs[i].on, "", eng::MenuItem::bind(this, &HowToPlayLayer::tabTap));
        // A tab that cannot be made leaves a gap, since the places of the others come from i;
        // showInput checks for the missing entry.
        if (!item) continue;
        // The item's tag names its input.
        if (scenes::addMenu(this, item.get(), {w / 2 + float(i - 1) * 60, tabY}, kButtonZ,
                            kTabTagBase + int(kTabs[i].input), int(kTabs[i].input)) != nullptr)
            tabs[i] = item.get();
    }

    // Under the tabs the controls, and the goal beside them on a wide screen
    // (a phone held sideways) or under them on a squarer one (a tablet).
    const float top = tabY - 20;
    if (w >= kSideBySideWidth) {
        // The limit keeps the last control row at least 8 points above the bottom edge. On a
        // screen 320 high, top is 270 and there is room to spare, so the step is 18.
        const float step = std::min(18.0f, (top - 8) / float(kRows - 1));
        buildControls(w * 0.06f, top, step);
        buildGoal(w * 0.46f, top, step);
    } else {
        // Here both lists share the height, so the step is worked out from the rows of both
        // together.
        const float step = std::min(16.0f, (top - 8) / float(kRows + int(std::size(kGoalRows))));
        buildControls(w / 2 - 78, top, step);
        buildGoal(w / 2 - 100, top - float(kRows) * step, step);
    }
    // Comes after the building, because it fills the labels and pictures made there. The page
    // opens on the input the player is using.
    showInput(GameManager::sharedGameManager()->getInputInUse());
    setTouchEnabled(true);
    return true;
}

void HowToPlayLayer::buildControls(float x, float top, float step)
{
    // The captions end at the column's middle, the names start after it.
    const float middle = x + 68;
    for (int row = 0; row < kRows; ++row) {
        const float y = top - float(row) * step;
        if (eng::Sprite* caption = scenes::addSprite(this, kControlRows[row].caption, {middle - 4, y}, kTextZ)) {
            caption->setAnchorPoint({1, 0.5f});
        }
        // Created empty; showInput writes the name.
        if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", kFont)) {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(middle + 4, y);
            addChild(label.get(), kTextZ);
            names[row] = label.get();
        }
        // Stands in the same place as the label and is visible only on the touch tab.
        if (eng::Sprite* control = scenes::addSprite(this, kControlRows[row].control, {middle + 4, y}, kTextZ)) {
            control->setAnchorPoint({0, 0.5f});
            control->setScale(kControlScale);
            pictures[row] = control;
        }
    }
}

// The half step sets the four goal rows between the five control rows when the columns stand side
// by side: 0.5 to 3.5 steps below top against 0 to 4, so both columns have the same middle.
void HowToPlayLayer::buildGoal(float x, float top, float step)
{
    for (int row = 0; row < int(std::size(kGoalRows)); ++row) {
        const float y = top - (float(row) + 0.5f) * step;
        // Each picture is centred in a column 34 wide, so the texts line up at x + 38 whatever the
        // picture's width.
        scenes::addSprite(this, kGoalRows[row].picture, {x + kGoalIconWidth / 2, y}, kTextZ);
        if (eng::Sprite* text = scenes::addSprite(this, kGoalRows[row].text, {x + kGoalIconWidth + 4, y}, kTextZ))
            text->setAnchorPoint({0, 0.5f});
    }
}

// Sets every tab and row anew rather than only what changed, so it works for the first call and
// for any switch. shown is kept for onMenuKey, which steps from it.
void HowToPlayLayer::showInput(InputKind input)
{
    shown = input;
    for (int i = 0; i < int(std::size(kTabs)); ++i)
        if (tabs[i] != nullptr)
            scenes::showFrame(tabs[i]->getNormalImage(), kTabs[i].input == input ? kTabs[i].on : kTabs[i].normal);
    for (int row = 0; row < kRows; ++row) {
        if (names[row] != nullptr) names[row]->setString(controlnames::forAction(kControlRows[row].action, input));
        if (pictures[row] != nullptr) pictures[row]->setVisible(input == InputKind::Touch);
    }
}

void HowToPlayLayer::tabTap(eng::MenuItem* item)
{
    if (leaving || item == nullptr) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    // The tag was set in init to the tab's InputKind, so it converts straight back.
    showInput(InputKind(item->getTag()));
}

void HowToPlayLayer::backButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    // Set before the scene change is asked for, so further taps or keys on the way out neither ask
    // again nor switch tabs.
    leaving = true;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    manager->runSceneWithID(kTitleScene);
}

void HowToPlayLayer::onMenuKey(MenuKey key)
{
    if (leaving) return;
    const int tab = tabIndex(shown);
    const int tabCount = int(std::size(kTabs));
    switch (key) {
    case MenuKey::Left:
        // Adding tabCount first avoids a negative remainder: from tab 0, (0 + 3 - 1) % 3 = 2, the
        // last tab. Right wraps the other way, 3 % 3 = 0.
        showInput(kTabs[(tab + tabCount - 1) % tabCount].input);
        break;
    case MenuKey::Right:
        showInput(kTabs[(tab + 1) % tabCount].input);
        break;
    case MenuKey::Back:
        backButtonTap();
        break;
    // Left and Right switch the page at once, so there is nothing left to confirm.
    case MenuKey::Confirm:
    case MenuKey::Up:
    case MenuKey::Down:
    case MenuKey::None:
        break;
    }
}
