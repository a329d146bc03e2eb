// The options screens, reached from the title and played by touch, keys and
// gamepad: levels that reach the audio engine and outlast the run, keys and
// buttons remapped with conflicts refused, the language, the defaults.
#include "ScenesFixture.h"

#include "input/KeyboardControls.h"
#include "manager/PlayerOptions.h"
#include "render/Sprite.h"
#include "scenes/OptionsLayer.h"
#include "scenes/TitleLayer.h"

namespace {

using eng::ControlTarget;
using eng::GamepadButton;
using eng::KeyboardControlsTable;
using Setting = OptionsLayer::Setting;

// These tests drive the options screens through taps, typed keys and gamepad presses, and check
// each change where it lands: in the text on screen, in the live audio engine or key table, and in
// a PlayerOptions built afresh from the store. The tests begin at openOptions(), which walks from
// the title to the OptionsLayer and hands back null if a layer is not found, so they assert on it
// first. The key table belongs to one shared KeyboardControls, so a remap would outlive its test;
// TearDown puts the defaults back.
class OptionsSceneTest : public ScenesFixture {
  protected:
    // Held keys are let go first, then the table is replaced, and the base fixture is torn down
    // last, after the last use of the shared controls.
    void TearDown() override
    {
        keys().releaseAll();
        keys().setTable(KeyboardControlsTable::defaults());
        ScenesFixture::TearDown();
    }
    static eng::KeyboardControls& keys() { return eng::KeyboardControls::instance(); }

    // The options screens, opened as a player opens them: the title's
    // Options, then More.
    OptionsLayer* openOptions()
    {
        start(kTitleScene);
        TitleLayer* title = layer<TitleLayer>();
        if (title == nullptr) return nullptr;
        tap(titleButton(title, TitleLayer::kOptionsTag));
        // More is tapped only after the cross-fade to the options panel has had its full time; the
        // tap would otherwise come while the panels are still changing.
        runSeconds(TitleLayer::kCrossFadeSeconds);
        tap(titleButton(title, TitleLayer::kMoreTag));
        runSteps(1);
        return layer<OptionsLayer>();
    }
    // Each title button sits inside a menu node: the menu is found by its own tag, the button in
    // it by the shared kButtonTag. A missing menu, or a child that is not a MenuItem, gives null.
    static eng::MenuItem* titleButton(TitleLayer* title, int menuTag)
    {
        eng::Node* menu = title->getChildByTag(menuTag);
        return menu != nullptr ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(TitleLayer::kButtonTag)) : nullptr;
    }
    // Sends both the press and the release, so no button stays held and a second call with the
    // same button counts as a new press.
    static void padPress(GamepadButton button)
    {
        keys().gamepadButton(button, true);
        keys().gamepadButton(button, false);
    }
};

TEST_F(OptionsSceneTest, MoreOnTheTitlesPanelOpensTheOptionsAndBackComesHome)
{
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(manager()->getCurrentScene(), kOptionsScene);
    EXPECT_EQ(options->getPage(), OptionsLayer::Page::General);

    press("Escape");
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
}

// Touch on the arrows, then keys on the focus, then the gamepad: the levels
// follow, clamp at their ends, reach the audio engine at once and are read
// back by the next run.
TEST_F(OptionsSceneTest, LevelsChangeByTouchKeysAndGamepadAndOutlastTheRun)
{
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->valueText(Setting::Music), "8");
    // Three steps up from 8 go 9, 10, 10: the third tap tries the clamp. A level reaches the audio
    // engine as tenths, so 10 arrives as 1.0.
    tap(options->stepButton(Setting::Music, 1));
    tap(options->stepButton(Setting::Music, 1));
    tap(options->stepButton(Setting::Music, 1));
    EXPECT_EQ(options->valueText(Setting::Music), "10") << "10 is the top";
    EXPECT_EQ(audio().getPlayerLevels().music, 1.0f);

    // The focus opens on music's "more" arrow: Down to the effects, Left to
    // its "less" arrow, Enter three times.
    EXPECT_EQ(options->focusedButton(), options->stepButton(Setting::Music, 1));
    press("Down");
    press("Left");
    EXPECT_EQ(options->focusedButton(), options->stepButton(Setting::Effects, -1));
    for (int i = 0; i < 3; ++i)
        press("Return");
    // The gamepad's A works the focused arrow as Return does. With the three Returns before it,
    // effects go from 8 to 4, which the audio engine gets as 0.4.
    padPress(GamepadButton::A);
    EXPECT_EQ(options->valueText(Setting::Effects), "4");
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{1.0f, 0.4f}));

    // The store is flushed before it is reopened, so the levels are on record when the loading
    // scene starts the next run.
    store().flush();
    reopenStore();
    start(kLoadingScene);
    runSteps(1);
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{1.0f, 0.4f})) << "the next run plays at them";
}

TEST_F(OptionsSceneTest, KeysAreRemappedOnTheControlsPageAndConflictsRefusedWithTheReason)
{
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    tap(options->controlsButton());
    ASSERT_EQ(options->getPage(), OptionsLayer::Page::Controls);
    // A row is an action; columns 0 and 1 hold its two keys and column 2 its gamepad button. Row 2
    // is fire, known to the table as ControlTarget::Primary.
    EXPECT_EQ(options->cellText(2, 0), "Z");
    EXPECT_EQ(options->cellText(2, 2), "A");

    struct Step {
        const char* what;
        int row, column;
        const char* key;
        const char* saying;
        const char* shown; // the cell afterwards
    };
    // The steps share one table, so their order matters: the first gives fire F in place of Z, and
    // only that frees Z for the last step. A refused key leaves the cell as it was, so "Left" on
    // fire's second cell still shows Space. Delete and Backspace empty a cell, which is allowed
    // for the second key but not for the first.
    const Step steps[] = {
        {"a free key", 2, 0, "F", "Options-Say-Hint.png", "F"},
        {"another action's key", 2, 1, "Left", "Options-Say-Taken-TurnLeft.png", "Space"},
        {"the pause key", 3, 0, "p", "Options-Say-Taken-Pause.png", "X"},
        {"no first key", 4, 0, "Delete", "Options-Say-NeedsKey.png", "P"},
        {"no second key", 4, 1, "Backspace", "Options-Say-Hint.png", "-"},
        {"Escape cancels", 0, 0, "Escape", "Options-Say-Hint.png", "Left"},
        {"a freed key", 1, 1, "Z", "Options-Say-Hint.png", "Z"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The tap makes the cell wait, and the next key goes to it. Accepted, refused or
        // cancelled, that one key ends the waiting, so each step starts with a new tap.
        tap(options->cellButton(s.row, s.column));
        ASSERT_TRUE(options->waitingForInput());
        EXPECT_EQ(options->sayingFrame(), "Options-Say-Key.png");
        EXPECT_EQ(options->cellText(s.row, s.column), "?");
        press(s.key);
        EXPECT_FALSE(options->waitingForInput());
        EXPECT_EQ(options->sayingFrame(), s.saying);
        EXPECT_EQ(options->cellText(s.row, s.column), s.shown);
        EXPECT_EQ(options->getPage(), OptionsLayer::Page::Controls) << "the key was the cell's, not the menu's";
    }
    const KeyboardControlsTable& table = keys().table();
    EXPECT_EQ(table.targetOfKey("F"), ControlTarget::Primary);
    EXPECT_EQ(table.targetOfKey("Z"), ControlTarget::Right);
    EXPECT_EQ(table.targetOfKey("Escape"), ControlTarget::None);
    // A new PlayerOptions reads what is stored, so equality with the live table shows that both
    // were changed together, with no save asked for here.
    EXPECT_EQ(PlayerOptions().controls(), table) << "stored as it changed";

    tap(options->defaultsButton()); // hidden with its page: nothing happens
    EXPECT_EQ(keys().table().targetOfKey("F"), ControlTarget::Primary);
}

TEST_F(OptionsSceneTest, GamepadButtonsAreRemappedAndTheirMenuKeyIsNotPressedToo)
{
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    tap(options->controlsButton());

    tap(options->cellButton(3, 2)); // thrust's button
    padPress(GamepadButton::Y);
    EXPECT_EQ(options->cellText(3, 2), "Y");
    EXPECT_EQ(keys().table().targetOfButton(GamepadButton::Y), ControlTarget::Secondary);

    tap(options->cellButton(4, 2)); // pause's button
    // A already belongs to fire, so pause is refused it and keeps Start. A also acts as Return in
    // menus; had that got through too, the focused cell would be waiting again.
    padPress(GamepadButton::A);
    EXPECT_EQ(options->sayingFrame(), "Options-Say-Taken-Fire.png");
    EXPECT_FALSE(options->waitingForInput()) << "A answered the cell; its Return did not press it again";
    EXPECT_EQ(options->cellText(4, 2), "Start");

    tap(options->cellButton(2, 2)); // fire's button, then B: Escape to menus, not a way out
    padPress(GamepadButton::B);
    EXPECT_EQ(options->getPage(), OptionsLayer::Page::Controls);
    EXPECT_EQ(options->cellText(2, 2), "B");
    EXPECT_EQ(options->cellText(3, 2), "Y");

    press("Return"); // the keyboard still drives the page
    EXPECT_TRUE(options->waitingForInput());
    // While a cell waits, Escape only cancels the waiting; it does not leave the page, so the next
    // tap still finds the cells.
    press("Escape");
    EXPECT_FALSE(options->waitingForInput());

    tap(options->cellButton(0, 0));
    press("J");
    options->resetKeysTap();
    // The live table and the stored one are checked separately, because a reset of just one would
    // show up only now or only in the next run.
    EXPECT_EQ(keys().table(), KeyboardControlsTable::defaults());
    EXPECT_EQ(PlayerOptions().controls(), KeyboardControlsTable::defaults());
}

TEST_F(OptionsSceneTest, LanguageTouchAndDefaultsAreStoredAndDefaultsBringEverythingBack)
{
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    tap(options->languageButton());
    EXPECT_EQ(PlayerOptions().language(), "en");
    tap(options->languageButton());
    EXPECT_EQ(PlayerOptions().language(), "ja");
    tap(options->stepButton(Setting::TouchSize, 1));
    tap(options->stepButton(Setting::TouchOpacity, -1));
    tap(options->stepButton(Setting::Music, -1));
    // Built after the taps, so it reads the stored results: touch size went from step 1 to 2,
    // touch opacity from 2 to 1.
    PlayerOptions changed;
    EXPECT_EQ(changed.touchSizeStep(), 2);
    EXPECT_EQ(changed.touchOpacityStep(), 1);
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    // The remapped table is both stored and made live, so the defaults button has two copies to
    // bring back.
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 0, "Q").accepted());
    ASSERT_TRUE(changed.setControls(table));
    ASSERT_TRUE(keys().setTable(table));

    tap(options->defaultsButton());
    // A second object is needed here, read after the reset; the one above was built before it.
    const PlayerOptions reset;
    EXPECT_EQ(reset.language(), "");
    EXPECT_EQ(reset.touchSizeStep(), 1);
    EXPECT_EQ(reset.touchOpacityStep(), 2);
    EXPECT_EQ(reset.musicLevel(), 8);
    EXPECT_EQ(reset.controls(), KeyboardControlsTable::defaults());
    EXPECT_EQ(keys().table(), KeyboardControlsTable::defaults());
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{0.8f, 0.8f}));
    // The screen counts one higher than the stored step: step 1 is shown as "2".
    EXPECT_EQ(options->valueText(Setting::TouchSize), "2");
}

} // namespace
