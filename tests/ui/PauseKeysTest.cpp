// The pause menu and the game-over screen played from the keyboard: the
// pause key opening and closing the menu for good, arrows and Enter over
// each screen's buttons, Escape going back; the game-over screen deaf to
// every key.
#include "UiTestFixture.h"

#include "input/KeyboardControls.h"
#include "manager/GameRules.h"
#include "render/Sprite.h"
#include "ui/GameOverLayer.h"
#include "ui/PauseLayer.h"

#include <set>
#include <string>

namespace {

using Tags = std::set<int>;

// The child tags that are visible on one screen of the menu, compared as whole sets, so a leftover
// element fails a check as much as a missing one. 104 and 105 also appear in a confirmation
// because the button that raised the question stays to answer it; 302 is the Cancel of both
// questions.
const Tags kMain{101, 102, 103, 104, 105};
const Tags kOptions{201, 202, 203, 204, 205, 206};
const Tags kRestartConfirmation{101, 104, 301, 302};
const Tags kEndGameConfirmation{101, 105, 302, 303};

class KeyPlayerTest : public UiTestFixture {
  protected:
    void TearDown() override
    {
        // The keyboard is a shared instance that outlives a test. A key still down after a failed
        // assertion would otherwise reach into the next test.
        keys().releaseAll();
        UiTestFixture::TearDown();
    }
    static eng::KeyboardControls& keys() { return eng::KeyboardControls::instance(); }
    // No frame runs between down and up or afterwards, so what a test checks right after press()
    // must have happened inside the key handling itself.
    static void press(const std::string& key)
    {
        keys().keyDown(key);
        keys().keyUp(key);
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }
};

class PauseKeysTest : public KeyPlayerTest {
  protected:
    void SetUp() override
    {
        KeyPlayerTest::SetUp();
        manager()->setCurrentAreaA(2);
        manager()->setCurrentAreaB(3);
        manager()->setCurrentScore(1000);
        manager()->setCurrentLives(3);
        scene = startGameScene();
        ASSERT_NE(scene, nullptr);
        menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        ASSERT_NE(menu, nullptr);
        runSteps(1);
    }

    // Looks at the children alone and at a fixed list of tags. Whether the menu itself is shown is
    // checked separately, and a new element has to be added to the list to be noticed.
    Tags visibleTags() const
    {
        Tags shown;
        for (int tag : {101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 206, 301, 302, 303}) {
            const eng::Node* node = menu->getChildByTag(tag);
            if (node != nullptr && node->isVisible()) shown.insert(tag);
        }
        return shown;
    }
    // The button of a one-item menu under `tag`.
    eng::MenuItem* buttonOf(int tag) const
    {
        // The tag belongs to the menu that holds the button, so the button is that menu's first
        // child. Null means no such tag, an empty holder or a child that is no menu item.
        const eng::Node* holder = menu->getChildByTag(tag);
        if (holder == nullptr || holder->getChildren().empty()) return nullptr;
        return dynamic_cast<eng::MenuItem*>(holder->getChildren().front().get());
    }
    // The highlighted button is the one under `tag`, and it alone is selected.
    void expectHighlightOn(int tag) const
    {
        eng::MenuItem* wanted = buttonOf(tag);
        ASSERT_NE(wanted, nullptr);
        EXPECT_EQ(menu->getHighlightedItem(), wanted);
        EXPECT_TRUE(wanted->isSelected());
        // Buttons of the other screens are included, so a highlight left behind on a screen that
        // was just left is caught too.
        for (int other : {102, 103, 104, 105, 202, 205, 206, 302}) {
            if (other == tag) continue;
            if (eng::MenuItem* item = buttonOf(other)) {
                EXPECT_FALSE(item->isSelected()) << "tag " << other;
            }
        }
    }
    // The pause key pressed through the controller: down, held for a few
    // frames, up.
    void tapPauseKey(const std::string& key)
    {
        // Unlike press(), this lets frames run while the key is down, which gives the controller
        // time to see it and open the menu. An open main screen closes when the key goes up.
        keys().keyDown(key);
        runSteps(3);
        keys().keyUp(key);
        runSteps(3);
    }

    GameScene* scene = nullptr;
    PauseLayer* menu = nullptr;
};

TEST_F(PauseKeysTest, ThePauseKeyOpensTheMenuAndASecondPressClosesItForGood)
{
    // The rounds share one scene, so each must leave the menu closed and the game running for the
    // next. The lower-case spelling has to work like the capitalised one.
    for (const char* key : {"Escape", "P", "escape"}) {
        SCOPED_TRACE(key);
        // Down opens it through the controller; the opening press going up
        // does not close it again.
        keys().keyDown(key);
        runSteps(2);
        EXPECT_TRUE(menu->isVisible());
        keys().keyUp(key);
        runSteps(3);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(eng::Director::instance().isPaused());

        // Held down, the menu stays; up, the game runs and stays running.
        keys().keyDown(key);
        runSteps(3);
        EXPECT_TRUE(menu->isVisible());
        // Closing is tied to the release and takes effect at once, before another frame runs.
        keys().keyUp(key);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(eng::Director::instance().isPaused());
        // A closing press that also counted as a fresh pause request would reopen the menu in one
        // of these frames.
        runSteps(5);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(eng::Director::instance().isPaused());
    }
}

TEST_F(PauseKeysTest, MenuKeysDoNothingWhileTheMenuIsHidden)
{
    for (const char* key : {"Down", "Right", "Return"})
        press(key);
    EXPECT_EQ(menu->getHighlightedItem(), nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
}

// The main screen opens on Resume, its safe choice, and the arrows move the
// focus to the nearest button that way.
TEST_F(PauseKeysTest, ArrowsMoveTheFocusInSpaceOverTheMainScreen)
{
    tapPauseKey("Escape");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(visibleTags(), kMain);
    expectHighlightOn(103);

    struct Step {
        const char* key;
        int tag;
    };
    const Step steps[] = {
        {"Left", 103}, // nothing further left
        {"Right", 104}, {"Up", 102},    {"Right", 102}, {"Down", 104}, {"Down", 105},  {"Down", 105},
        {"Up", 103},    {"Right", 104}, {"Left", 103},  {"Down", 105}, {"Right", 104},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key);
        expectHighlightOn(step.tag);
    }
    // Shown again, the main screen starts over on Resume.
    menu->showPauseMenu();
    expectHighlightOn(103);
}

TEST_F(PauseKeysTest, ArrowsAndEnterRestartTheLevelThroughItsConfirmation)
{
    manager()->setCurrentLives(1);
    manager()->setCurrentScore(5555);
    tapPauseKey("Escape");
    press("Right");
    expectHighlightOn(104);
    press("Return");
    EXPECT_EQ(visibleTags(), kRestartConfirmation);
    EXPECT_EQ(manager()->getCurrentLives(), 1) << "the first press only asks";
    expectHighlightOn(302); // the question opens on Cancel

    // Escape on the question cancels it; the menu stays open.
    press("Escape");
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_TRUE(menu->isVisible());

    for (const char* key : {"Right", "Space"})
        press(key);
    ASSERT_EQ(visibleTags(), kRestartConfirmation);
    expectHighlightOn(302);
    press("Left");
    expectHighlightOn(302);
    press("Right");
    expectHighlightOn(104);
    press("Return");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_EQ(manager()->getCurrentLives(), 3);
    EXPECT_EQ(manager()->getCurrentScore(), 1000);
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
}

// Enter on a fresh confirmation presses Cancel, the safe choice.
TEST_F(PauseKeysTest, CancelByEnterAndEndTheGameByKeys)
{
    manager()->setCurrentScore(8000);
    tapPauseKey("P");
    press("Down");
    expectHighlightOn(105);
    press("Return");
    EXPECT_EQ(visibleTags(), kEndGameConfirmation);
    expectHighlightOn(302);
    press("Return"); // Cancel
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_EQ(manager()->getCurrentScore(), 8000);

    press("Down");
    press("Return");
    ASSERT_EQ(visibleTags(), kEndGameConfirmation);
    press("Right"); // End Game now sits right of Cancel
    expectHighlightOn(105);
    press("Keypad Enter");
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(manager()->getCurrentScore(), 0);
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(PauseKeysTest, TheOptionsScreenSwitchesByKeysAndEscapeLeavesIt)
{
    const auto captionShows = [this](int tag, const char* frameName) {
        const auto* caption = dynamic_cast<const eng::Sprite*>(menu->getChildByTag(tag));
        return caption != nullptr && caption->getDisplayFrame() != nullptr &&
               caption->getDisplayFrame()->getName() == frameName;
    };
    tapPauseKey("Escape");
    press("Up");
    press("Return");
    ASSERT_EQ(visibleTags(), kOptions);
    expectHighlightOn(205);
    EXPECT_TRUE(captionShows(203, "Text-Sounds-Yellow.png"));
    EXPECT_TRUE(captionShows(204, "Text-Music.png"));

    press("Return");
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    EXPECT_TRUE(store().getBool("MusicEnabled"));
    press("Right");
    expectHighlightOn(206);
    EXPECT_TRUE(captionShows(203, "Text-Sounds.png"));
    EXPECT_TRUE(captionShows(204, "Text-Music-Yellow.png"));
    press("Space");
    EXPECT_FALSE(store().getBool("MusicEnabled"));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    press("Return");
    EXPECT_TRUE(store().getBool("MusicEnabled"));
    press("Up");
    expectHighlightOn(202);

    // Back to the main screen, then out of the menu.
    press("Escape");
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_TRUE(menu->isVisible());
    tapPauseKey("Escape");
    EXPECT_FALSE(menu->isVisible());

    // Reopened, the Paused button leads back from the options as well.
    tapPauseKey("Escape");
    for (const char* key : {"Up", "Return", "Up", "Return"})
        press(key);
    EXPECT_EQ(visibleTags(), kMain);
}

// The mouse moving over a button focuses it.
TEST_F(PauseKeysTest, HoveringMovesTheFocus)
{
    tapPauseKey("Escape");
    eng::MenuItem* restart = buttonOf(104);
    ASSERT_NE(restart, nullptr);
    keys().pointerMoved(restart->getParent()->convertToWorldSpace(restart->getPosition()));
    expectHighlightOn(104);
    menu->hidePauseMenu();
    keys().pointerMoved(buttonOf(103)->getParent()->convertToWorldSpace({}));
    EXPECT_EQ(menu->getHighlightedItem(), nullptr) << "a hidden menu has no focus";
}

using GameOverKeysTest = KeyPlayerTest;

// The screen has no buttons: a player still pressing fire (Space, or the
// gamepad's A, which reaches menus as Return) when it appears sees it for
// its whole 7.0 s.
TEST_F(GameOverKeysTest, NoKeyOrGamepadButtonCutsTheScreenShort)
{
    manager()->setCurrentScore(4560);
    eng::Scene* scene = startBareScene();
    eng::RefPtr<GameOverLayer> screen = GameOverLayer::create();
    ASSERT_TRUE(screen);
    scene->addChild(screen.get(), GameScene::kGameOverZ, GameRules::kGameOverTag);
    runSteps(1);
    int steps = 1;
    for (const char* key : {"Return", "Space", "Keypad Enter", "Z", "Escape", "P", "Left", "Up"}) {
        SCOPED_TRACE(key);
        keys().keyDown(key);
        runSteps(2);
        keys().keyUp(key);
        steps += 2;
        EXPECT_TRUE(screen->isVisible());
    }
    for (eng::GamepadButton button : {eng::GamepadButton::A, eng::GamepadButton::B, eng::GamepadButton::Start}) {
        keys().gamepadButton(button, true);
        runSteps(2);
        keys().gamepadButton(button, false);
        steps += 2;
        EXPECT_TRUE(screen->isVisible());
    }
    // Fire held down from here on.
    keys().keyDown("Space");
    for (; steps < 419 && screen->isVisible(); ++steps)
        runSteps(1);
    EXPECT_TRUE(screen->isVisible()) << "left after " << steps << " steps";
    EXPECT_EQ(manager()->getCurrentScore(), 4560);
    runSteps(2);
    EXPECT_FALSE(screen->isVisible()) << "7.0 s after it appeared";
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(manager()->getCurrentScore(), 0);
}

} // namespace
