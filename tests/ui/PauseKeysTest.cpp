// The pause menu and the game-over screen played from the keyboard: the
// pause key opening and closing the menu for good, arrows and Enter over
// each screen's buttons, Escape going back, Enter leaving the game-over
// screen.
#include "UiTestFixture.h"

#include "input/KeyboardControls.h"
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
        // Area, score and lives have to be in place before startGameScene(), which builds the
        // level from them. The restart test later expects exactly these values of lives and score
        // back.
        manager()->setCurrentAreaA(2);
        manager()->setCurrentAreaB(3);
        manager()->setCurrentScore(1000);
        manager()->setCurrentLives(3);
        scene = startGameScene();
        // A fatal failure here makes the framework skip the test body, so the tests can use scene
        // and menu without checking them.
        ASSERT_NE(scene, nullptr);
        menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameScene::kPauseTag));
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

TEST_F(PauseKeysTest, ArrowsWalkTheMainScreenBothWaysAndWrap)
{
    tapPauseKey("Escape");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getHighlightedItem(), nullptr);
    press("Return"); // nothing highlighted yet: nothing pressed
    EXPECT_EQ(visibleTags(), kMain);

    struct Step {
        const char* key;
        int tag;
    };
    // Down and Right step forward, Up and Left step back. Down from 105 wraps to 102, Up from
    // there wraps back to 105, and Left goes on to 104.
    const Step steps[] = {
        {"Down", 102}, {"Right", 103}, {"Down", 104}, {"Down", 105}, {"Down", 102}, {"Up", 105}, {"Left", 104},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key);
        expectHighlightOn(step.tag);
    }
    // From nothing, a step back lands on the last button.
    menu->showPauseMenu();
    // Showing the menu clears the highlight even though it was already open with 104 selected.
    EXPECT_EQ(menu->getHighlightedItem(), nullptr);
    press("Up");
    expectHighlightOn(105);
}

TEST_F(PauseKeysTest, ArrowsAndEnterRestartTheLevelThroughItsConfirmation)
{
    // Changed after the scene has started, so the values differ from the restart point of 3 lives
    // and 1000 points and a restore can be seen.
    manager()->setCurrentLives(1);
    manager()->setCurrentScore(5555);
    tapPauseKey("Escape");
    // With nothing highlighted the first Down lands on 102, so three of them reach 104.
    for (const char* key : {"Down", "Down", "Down"})
        press(key);
    expectHighlightOn(104);
    press("Return");
    EXPECT_EQ(visibleTags(), kRestartConfirmation);
    EXPECT_EQ(manager()->getCurrentLives(), 1) << "the first press only asks";

    // Escape on the question cancels it; the menu stays open.
    press("Escape");
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_TRUE(menu->isVisible());

    // Cancelling cleared the highlight, so the same three steps are needed again. Space presses
    // the button just as Return did before.
    for (const char* key : {"Down", "Down", "Down", "Space"})
        press(key);
    ASSERT_EQ(visibleTags(), kRestartConfirmation);
    // The question's highlight starts afresh: Cancel, then Restart.
    press("Right");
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

TEST_F(PauseKeysTest, CancelByEnterAndEndTheGameByKeys)
{
    manager()->setCurrentScore(8000);
    tapPauseKey("P");
    press("Up");
    expectHighlightOn(105);
    press("Return");
    EXPECT_EQ(visibleTags(), kEndGameConfirmation);
    press("Right");
    expectHighlightOn(302);
    press("Return"); // Cancel
    EXPECT_EQ(visibleTags(), kMain);

    // Back on the main screen nothing is highlighted, so Up lands on the last button, 105, once
    // more.
    press("Up");
    press("Return");
    ASSERT_EQ(visibleTags(), kEndGameConfirmation);
    // The question has two buttons, Cancel and then 105. A step back from nothing therefore goes
    // straight to 105.
    press("Left");
    expectHighlightOn(105);
    press("Keypad Enter");
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(manager()->getCurrentScore(), 0);
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(PauseKeysTest, TheOptionsScreenSwitchesByKeysAndEscapeLeavesIt)
{
    tapPauseKey("Escape");
    press("Down");
    press("Return");
    ASSERT_EQ(visibleTags(), kOptions);
    EXPECT_EQ(menu->getHighlightedItem(), nullptr);

    // The first Down highlights the Paused button, 202, and the second the sound switch, 205.
    for (const char* key : {"Down", "Down"})
        press(key);
    expectHighlightOn(205);
    press("Return");
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    EXPECT_TRUE(store().getBool("MusicEnabled"));
    press("Right");
    expectHighlightOn(206);
    press("Space");
    EXPECT_FALSE(store().getBool("MusicEnabled"));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Pressing a switch leaves the highlight on it, so the next press turns the music on again
    // without another arrow key.
    press("Return");
    EXPECT_TRUE(store().getBool("MusicEnabled"));

    // Back to the main screen, then out of the menu.
    press("Escape");
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_TRUE(menu->isVisible());
    // On the options screen Escape went back one screen; on the main screen the same key closes
    // the menu.
    tapPauseKey("Escape");
    EXPECT_FALSE(menu->isVisible());

    // Reopened, the Paused button leads back from the options as well.
    tapPauseKey("Escape");
    // Down and Return open the options from 102; there Down and Return press 202, which leads
    // back.
    for (const char* key : {"Down", "Return", "Down", "Return"})
        press(key);
    EXPECT_EQ(visibleTags(), kMain);
}

using GameOverKeysTest = KeyPlayerTest;

TEST_F(GameOverKeysTest, EnterOrSpaceGoesToTheTitleOnceOtherKeysDoNothing)
{
    for (const char* key : {"Return", "Space", "Keypad Enter"}) {
        SCOPED_TRACE(key);
        manager()->setCurrentScore(4560);
        eng::Scene* scene = startBareScene();
        // The test holds its own reference, so the layer can still be asked for its visibility
        // after the title has replaced the scene.
        eng::RefPtr<GameOverLayer> screen = GameOverLayer::create();
        ASSERT_TRUE(screen);
        scene->addChild(screen, GameScene::kGameOverZ, GameScene::kGameOverTag);
        runSteps(1);
        for (const char* other : {"Escape", "Left", "Up"})
            press(other);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(manager()->getCurrentScore(), 4560);

        press(key);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
        EXPECT_EQ(manager()->getCurrentScore(), 0);
        // The first press set the score to 0. If a second press left the screen again, it would
        // wipe this 777 as well.
        manager()->setCurrentScore(777);
        press(key);
        EXPECT_EQ(manager()->getCurrentScore(), 777);
    }
}

} // namespace
