// The player's own keys, stored in one run and played in the next: they
// drive the ship and the pause menu, and the keys they replaced no longer do.
#include "UiTestFixture.h"

#include "input/KeyboardControls.h"
#include "manager/GameRules.h"
#include "manager/PlayerOptions.h"
#include "player/ControllerLayer.h"
#include "ui/PauseLayer.h"

#include <string>
#include <vector>

namespace {

using eng::ControlTarget;
using eng::KeyboardControlsTable;

class RemappedKeysTest : public UiTestFixture {
  protected:
    void TearDown() override
    {
        keys().releaseAll();
        keys().setTable(KeyboardControlsTable::defaults());
        UiTestFixture::TearDown();
    }
    static eng::KeyboardControls& keys() { return eng::KeyboardControls::instance(); }

    static void storeTable(const KeyboardControlsTable& table)
    {
        PlayerOptions options;
        ASSERT_TRUE(options.setControls(table));
        options.save();
    }
    // The next run: the store read back from disk, the loading scene, then play.
    void playNextRun()
    {
        store().flush();
        keys().setTable(KeyboardControlsTable::defaults());
        store().openAt(storeDir().string());
        GameManager::sharedGameManager()->runSceneWithID(kLoadingScene);
        runSteps(1);
        GameManager::sharedGameManager()->runSceneWithID(kGameScene);
        runSteps(3);
        scene = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
        ASSERT_NE(scene, nullptr);
        controls = dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag));
        menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        ASSERT_NE(controls, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void tap(const std::string& key)
    {
        keys().keyDown(key);
        runSteps(3);
        keys().keyUp(key);
        runSteps(3);
    }

    GameScene* scene = nullptr;
    ControllerLayer* controls = nullptr;
    PauseLayer* menu = nullptr;
};

// Pause on Q alone, fire on P: P fires and no longer pauses, Escape no
// longer pauses in play (yet still goes back in the menu), Q opens and
// closes the menu.
TEST_F(RemappedKeysTest, ARemappedKeyChangesWhatItDoesInPlayAndInTheMenu)
{
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 0, "Q").accepted());
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 1, "").accepted());
    ASSERT_TRUE(table.setKey(ControlTarget::Primary, 0, "P").accepted());
    storeTable(table);
    ASSERT_NO_FATAL_FAILURE(playNextRun());

    keys().keyDown("P");
    runSteps(2);
    EXPECT_TRUE(controls->getBbutton()->getActive()) << "P fires";
    EXPECT_FALSE(menu->isVisible()) << "and no longer pauses";
    keys().keyUp("P");
    runSteps(2);
    EXPECT_FALSE(controls->getBbutton()->getActive());

    tap("Escape");
    EXPECT_FALSE(menu->isVisible()) << "Escape no longer pauses in play";

    tap("Q");
    ASSERT_TRUE(menu->isVisible());
    tap("P");
    EXPECT_TRUE(menu->isVisible()) << "the old pause key does not resume";
    tap("Q");
    EXPECT_FALSE(menu->isVisible()) << "the new one does";
    EXPECT_FALSE(eng::Director::instance().isPaused());

    tap("Q");
    ASSERT_TRUE(menu->isVisible());
    tap("Escape");
    EXPECT_FALSE(menu->isVisible()) << "Escape still means back in a menu";
}

TEST_F(RemappedKeysTest, ABadStoredMappingPlaysWithTheDefaultKeys)
{
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    ASSERT_TRUE(table.setKey(ControlTarget::Primary, 0, "F").accepted());
    storeTable(table);
    store().setString("OptionsKeyThrust1", "F"); // fire and thrust on one key
    ASSERT_NO_FATAL_FAILURE(playNextRun());
    EXPECT_EQ(keys().table(), KeyboardControlsTable::defaults());

    keys().keyDown("Z");
    runSteps(2);
    EXPECT_TRUE(controls->getBbutton()->getActive()) << "Z fires as it always did";
    EXPECT_FALSE(controls->getAbutton()->getActive());
}

// The pause menu names the player's own keys, and the gamepad's own buttons
// once a gamepad pressed last; the options screen has no such lines.
TEST_F(RemappedKeysTest, ThePauseMenuNamesTheKeysOrButtonsInUse)
{
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 0, "Q").accepted());
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 1, "").accepted());
    ASSERT_TRUE(table.setKey(ControlTarget::Primary, 0, "P").accepted());
    ASSERT_TRUE(table.setButton(ControlTarget::Secondary, eng::GamepadButton::Y).accepted());
    storeTable(table);
    ASSERT_NO_FATAL_FAILURE(playNextRun());

    tap("Q");
    ASSERT_TRUE(menu->isVisible());
    const std::vector<std::string> keyNames = {"LEFT", "RIGHT", "P", "X", "Q"};
    EXPECT_EQ(menu->shownKeyNames(), keyNames);
    EXPECT_TRUE(menu->getChildByTag(PauseLayer::kKeysTag)->isVisible());
    menu->optionsButtonTap(nullptr);
    EXPECT_TRUE(menu->shownKeyNames().empty()) << "not over the sound switches";
    menu->pausedButtonTap(nullptr);
    EXPECT_EQ(menu->shownKeyNames(), keyNames);
    tap("Q");
    ASSERT_FALSE(menu->isVisible());
    EXPECT_TRUE(menu->shownKeyNames().empty());

    // A gamepad's Start opens it: the buttons' own names.
    keys().gamepadButton(eng::GamepadButton::Start, true);
    runSteps(3);
    keys().gamepadButton(eng::GamepadButton::Start, false);
    runSteps(3);
    ASSERT_TRUE(menu->isVisible());
    const std::vector<std::string> buttonNames = {"LEFT", "RIGHT", "A", "Y", "START"};
    EXPECT_EQ(menu->shownKeyNames(), buttonNames);
}

} // namespace
