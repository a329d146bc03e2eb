// The title screen: its music choice, the start, story and options buttons,
// the options state with its switches, and the keyboard.
#include "ScenesFixture.h"

#include "input/KeyboardControls.h"
#include "render/Menu.h"
#include "render/Sprite.h"
#include "scenes/LevelSelectLayer.h"
#include "scenes/TitleLayer.h"
#include "scenes/TitleScene.h"

#include <cstring>
#include <functional>

namespace {

// Drives the title screen through taps, key presses and pointer moves, then reads the effect back
// from the game manager, the settings store, the recorded audio and the nodes themselves. A test
// opens the title, finds its buttons by tag and lets time run where a fade, a blink or a scene
// change has to advance. A button's choice shows in the manager's current scene at once, while the
// next scene's layer is there only after a further step. Tests that open the title several times
// reset the director and restore the manager's start values first, so that no round sees what the
// one before it left.
class TitleSceneTest : public ScenesFixture {
  protected:
    TitleLayer* openTitle()
    {
        // ASSERT_NE works only in functions that return void, so a missing layer is recorded with
        // EXPECT_NE and the null pointer goes back to the caller.
        start(kTitleScene);
        TitleLayer* found = layer<TitleLayer>();
        EXPECT_NE(found, nullptr);
        return found;
    }

    // The button (tag 1) of the menu with this tag on the title layer.
    static eng::MenuItem* button(TitleLayer* title, int menuTag)
    {
        // Null comes back when the menu is absent, when it has no child with the button tag, or
        // when that child is not a menu item. The Quit test relies on this to tell whether the
        // button was built.
        eng::Node* menu = title->getChildByTag(menuTag);
        return menu != nullptr ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(TitleLayer::kButtonTag)) : nullptr;
    }
};

TEST_F(TitleSceneTest, IsTheTitleLayerUnderTag2022)
{
    start(kTitleScene);
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // A dynamic_cast of a null pointer gives null, so this one check covers both no running scene
    // and a scene of another type. It has to stop the test, because the next line dereferences the
    // scene.
    ASSERT_NE(dynamic_cast<TitleScene*>(scene), nullptr);
    EXPECT_NE(dynamic_cast<TitleLayer*>(scene->getChildByTag(TitleScene::kTitleLayerTag)), nullptr);
}

// The first track of the run and the story-skipped flag choose the music;
// the flag is cleared afterwards.
TEST_F(TitleSceneTest, ChoosesItsMusicFromTheFirstTrackOfTheRunAndTheStorySkippedFlag)
{
    // One row: what the run looked like before the title opened, and the track the title should
    // then play.
    struct Case {
        const char* firstTrack; // null: no music yet in this run
        bool skipped;
        const char* expected;
    };
    // Three first tracks, each with the flag off and on. With the flag set the answer is
    // bgm_title.mp4 in all three. Without it, only a run that began with bgm_story_title.mp4 gets
    // bgm_title.mp4; a run that began with bgm_area2.mp4, or with no music yet, gets
    // bgm_story_title.mp4.
    const Case cases[] = {
        {"bgm_story_title.mp4", false, "bgm_title.mp4"}, {"bgm_story_title.mp4", true, "bgm_title.mp4"},
        {"bgm_area2.mp4", false, "bgm_story_title.mp4"}, {"bgm_area2.mp4", true, "bgm_title.mp4"},
        {nullptr, false, "bgm_story_title.mp4"},         {nullptr, true, "bgm_title.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.firstTrack ? c.firstTrack : "none") << " skipped " << c.skipped);
        eng::Director::instance().reset();
        // Start values first, then the case's own values, then the title: the other way round the
        // restore could wipe the case, and the title has already chosen its music by the time
        // start returns.
        manager()->restoreStartValues();
        manager()->setCurrentTrackName(c.firstTrack);
        manager()->setStorySkipped(c.skipped);
        start(kTitleScene);
        EXPECT_EQ(audio().currentMusic(), c.expected);
        EXPECT_TRUE(audio().currentMusicLoops());
        // Checked in every row, so opening the title must use the flag up whichever track was
        // chosen.
        EXPECT_FALSE(manager()->getStorySkipped());
    }
}

TEST_F(TitleSceneTest, MarksTheGameAsNotInProgress)
{
    // Stored as false first, so that the true read below can only come from opening the title.
    store().setBool("GameOver", false);
    openTitle();
    EXPECT_TRUE(store().getBool("GameOver"));
}

TEST_F(TitleSceneTest, LaysTheButtonsOutBetweenTheTitleAndTheCopyLine)
{
    TitleLayer* title = openTitle();
    const eng::Node* batch = title->getChildByTag(TitleLayer::kBatchTag);
    ASSERT_NE(batch, nullptr);
    const eng::Node* picture = batch->getChildByTag(TitleLayer::kTitleTag);
    const eng::Node* copy = batch->getChildByTag(TitleLayer::kCopyTag);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(copy, nullptr);
    // 320 x 180 points: the title stands at 180 - 60 - 2.
    EXPECT_FLOAT_EQ(picture->getPosition().y, 118);
    // b is the bottom edge of the title picture and t the top edge of the copy line; positions are
    // centres, hence the half heights.
    const float b = picture->getPosition().y - picture->getContentSize().height / 2;
    const float t = copy->getPosition().y + copy->getContentSize().height / 2;
    // A third of the space between the edges, widened by 2 points. With b = 91 and t = 15, g is
    // 26: Start stands at 91 - 26 + 2 = 67 and the lower row at 91 - 52 = 39. The distances from
    // top to bottom are then 24, 28 and 24, which add up to the 76 points available.
    const float g = (b - t + 2) / 3;
    EXPECT_FLOAT_EQ(copy->getPosition().y, copy->getContentSize().height / 2 + 3);
    // Start is centred on the 320 point width; Story and Options stand 60 points to either side of
    // that centre and share one height.
    EXPECT_EQ(title->getChildByTag(TitleLayer::kStartTag)->getPosition(), (eng::Vec2{160, b - g + 2}));
    EXPECT_EQ(title->getChildByTag(TitleLayer::kStoryTag)->getPosition(), (eng::Vec2{100, b - 2 * g}));
    EXPECT_EQ(title->getChildByTag(TitleLayer::kOptionsTag)->getPosition(), (eng::Vec2{220, b - 2 * g}));
}

TEST_F(TitleSceneTest, TouchToStartLeadsToTheLevelSelectEvenWhileBlinkedAway)
{
    for (const double at : {0.25, 0.75}) { // shown, then hidden by the blink
        SCOPED_TRACE(at);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        // The sound count below expects exactly one play, so the first round's tap must not carry
        // over into the second.
        audio().clear();
        TitleLayer* title = openTitle();
        runSeconds(at);
        // The blink begins with the hidden half: at 0.25 s the prompt is expected to be invisible
        // and at 0.75 s visible. The tap has to work in both.
        EXPECT_EQ(title->getChildByTag(TitleLayer::kStartTag)->isVisible(), at > 0.5);
        tap(button(title, TitleLayer::kStartTag));
        EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);
        EXPECT_EQ(plays("sfx_title_button_tap.wav"), 1);
        // The manager already names the level select, but its layer can be found only once a step
        // has made the change of scene.
        runSteps(1);
        EXPECT_NE(layer<LevelSelectLayer>(), nullptr);
    }
}

TEST_F(TitleSceneTest, StoryReplaysTheStory)
{
    TitleLayer* title = openTitle();
    // Set after the title has opened, because opening it clears the flag. The false below is
    // therefore the work of the Story button.
    manager()->setStorySkipped(true);
    tap(button(title, TitleLayer::kStoryTag));
    EXPECT_EQ(manager()->getCurrentScene(), kStoryScene);
    EXPECT_FALSE(manager()->getStorySkipped());
}

TEST_F(TitleSceneTest, InTheOptionsStateTheMainButtonsDoNothing)
{
    TitleLayer* title = openTitle();
    tap(button(title, TitleLayer::kOptionsTag));
    EXPECT_EQ(title->getScreen(), TitleLayer::Screen::Options);
    // Lets the cross-fade finish, so the main buttons are tried with the options screen fully up.
    runSeconds(1);
    // The tap on Options made the same sound that is counted below.
    audio().clear();
    // The handlers are called directly, past the menus, so each must check the screen itself. The
    // tap that follows tests the same thing by way of the screen, at the origin of the Start menu.
    title->startButtonTap();
    title->storyButtonTap();
    tapWorld(button(title, TitleLayer::kStartTag)->getParent()->convertToWorldSpace({}));
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(plays("sfx_title_button_tap.wav"), 0);
}

TEST_F(TitleSceneTest, OptionsCrossFadeWithTheMainScreen)
{
    TitleLayer* title = openTitle();
    const eng::Node* picture = title->getChildByTag(TitleLayer::kBatchTag)->getChildByTag(TitleLayer::kTitleTag);
    const eng::Node* optionsTitle = title->getChildByTag(TitleLayer::kOptionsTitleTag);
    ASSERT_NE(optionsTitle, nullptr);
    // The options nodes exist from the beginning and are only transparent, which is why the state
    // of the menus matters as well as the opacity.
    EXPECT_EQ(optionsTitle->getOpacity(), 0);
    EXPECT_EQ(button(title, TitleLayer::kBackTag)->getOpacity(), 0);

    tap(button(title, TitleLayer::kOptionsTag));
    runSeconds(TitleLayer::kCrossFadeSeconds);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(button(title, TitleLayer::kStartTag)->getOpacity(), 0);
    EXPECT_EQ(optionsTitle->getOpacity(), 255);
    EXPECT_EQ(button(title, TitleLayer::kBackTag)->getOpacity(), 255);
    for (const int tag : {TitleLayer::kSoundToggleTag, TitleLayer::kMusicToggleTag})
        EXPECT_TRUE(static_cast<eng::Menu*>(title->getChildByTag(tag))->isEnabled());
    // A faded menu still has its place on the screen, so it has to be disabled or it could take
    // taps meant for the options.
    EXPECT_FALSE(static_cast<eng::Menu*>(title->getChildByTag(TitleLayer::kStartTag))->isEnabled());

    tap(button(title, TitleLayer::kBackTag));
    // The state changes with the tap itself; only the opacities need the fade time that follows.
    EXPECT_TRUE(title->titleScreenShown());
    runSeconds(TitleLayer::kCrossFadeSeconds);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(optionsTitle->getOpacity(), 0);
    // A switch shows one of its items at a time, so the opacity is read from the selected item and
    // not from the switch.
    EXPECT_EQ(title->getSoundToggle()->selectedItem()->getOpacity(), 0);
    for (const int tag : {TitleLayer::kSoundToggleTag, TitleLayer::kMusicToggleTag})
        EXPECT_FALSE(static_cast<eng::Menu*>(title->getChildByTag(tag))->isEnabled());
    // The blinking starts again with the main screen, hidden first.
    EXPECT_FALSE(title->getChildByTag(TitleLayer::kStartTag)->isVisible());
    // Half a second is one phase of the blink, so the prompt goes from hidden to visible.
    runSeconds(0.5);
    EXPECT_TRUE(title->getChildByTag(TitleLayer::kStartTag)->isVisible());
}

TEST_F(TitleSceneTest, TheSwitchesShowTheStoredSettingsEachTimeOptionsOpen)
{
    TitleLayer* title = openTitle();
    // Changed after the title was built: the switches must read the store when the options open.
    // Index 0 stands for on and index 1 for off.
    store().setBool("SoundsEnabled", false);
    store().setBool("MusicEnabled", true);
    tap(button(title, TitleLayer::kOptionsTag));
    EXPECT_EQ(title->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(title->getMusicToggle()->getSelectedIndex(), 0u);
    runSeconds(0.5);
    EXPECT_EQ(title->getSoundToggle()->selectedItem()->getOpacity(), 255);

    tap(button(title, TitleLayer::kBackTag));
    runSeconds(0.5);
    // Both settings are turned round while the main screen is up, so switches that kept their
    // earlier positions would fail here.
    store().setBool("SoundsEnabled", true);
    store().setBool("MusicEnabled", false);
    tap(button(title, TitleLayer::kOptionsTag));
    EXPECT_EQ(title->getSoundToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(title->getMusicToggle()->getSelectedIndex(), 1u);
}

TEST_F(TitleSceneTest, TheSwitchesStoreAndFlushTheirSettings)
{
    TitleLayer* title = openTitle();
    tap(button(title, TitleLayer::kOptionsTag));
    runSeconds(0.5);
    tap(title->getSoundToggle());
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    // The switch plays its sound before it stores the new setting; in the other order the tap that
    // turns sounds off would be silent and the count would be 1.
    EXPECT_EQ(plays("sfx_title_button_tap.wav"), 2) << "options, then the switch while sounds were still on";
    // Reading again through a reopened store shows that the setting was written out and not merely
    // held in memory.
    reopenStore();
    EXPECT_FALSE(store().getBool("SoundsEnabled"));

    tap(title->getSoundToggle());
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
    reopenStore();
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
}

TEST_F(TitleSceneTest, TurningMusicOffSilencesTheTitleMusicAtOnceAndOnRestoresIt)
{
    TitleLayer* title = openTitle();
    tap(button(title, TitleLayer::kOptionsTag));
    runSeconds(0.5);
    // The starting volume has to be full, otherwise the drop to 0 and the return to 1 would show
    // nothing.
    ASSERT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    tap(title->getMusicToggle());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Off means volume 0 with the track still running, which lets the next tap bring the music
    // back by raising the volume alone.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    reopenStore();
    EXPECT_FALSE(store().getBool("MusicEnabled"));
    tap(title->getMusicToggle());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_TRUE(store().getBool("MusicEnabled"));
}

TEST_F(TitleSceneTest, ASwitchTappedDuringItsFadeInEndsFullyShown)
{
    TitleLayer* title = openTitle();
    tap(button(title, TitleLayer::kOptionsTag));
    // Three steps leave the fade-in unfinished, so both taps land while the switch is still partly
    // transparent.
    runSteps(3);
    tap(title->getSoundToggle());
    tap(title->getSoundToggle());
    EXPECT_EQ(title->getSoundToggle()->getSelectedIndex(), 0u);
    // No time is run after the taps, so they themselves must bring the item to full opacity. Two
    // taps go off and on again, hence index 0 and a stored true.
    EXPECT_EQ(title->getSoundToggle()->selectedItem()->getOpacity(), 255);
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
}

TEST_F(TitleSceneTest, EnterOrSpaceStartsFromTheMainScreen)
{
    for (const char* key : {"Return", "Space"}) {
        SCOPED_TRACE(key);
        // The first key has already chosen the level select, so the second needs a fresh title to
        // start from.
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        openTitle();
        press(key);
        EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);
    }
}

// The arrows move the focus in space, the focused button always shows its
// highlight (Start from the first frame), and Enter presses it.
TEST_F(TitleSceneTest, ArrowsMoveTheFocusInSpaceAndEnterPressesIt)
{
    TitleLayer* title = openTitle();
    eng::MenuItem* start = button(title, TitleLayer::kStartTag);
    eng::MenuItem* story = button(title, TitleLayer::kStoryTag);
    eng::MenuItem* records = button(title, TitleLayer::kRecordsTag);
    eng::MenuItem* options = button(title, TitleLayer::kOptionsTag);
    eng::MenuItem* replays = button(title, TitleLayer::kReplaysTag);
    eng::MenuItem* howTo = button(title, TitleLayer::kHowToPlayTag);
    struct Step {
        const char* key;
        eng::MenuItem* focused;
    };
    // Each row presses a key from where the row before left the focus; the first presses none. The
    // neighbours follow the layout: Right from Start reaches Options, from there Left passes
    // Records and Story to Replays, and How To Play lies to the right of Replays with Options
    // below it.
    const Step steps[] = {
        {nullptr, start},  {"Right", options}, {"Left", records}, {"Left", story}, {"Left", replays}, {"Right", howTo},
        {"Left", replays}, {"Right", howTo},   {"Down", options}, {"Up", start},   {"Down", records},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key != nullptr ? step.key : "opened");
        if (step.key != nullptr) press(step.key);
        EXPECT_EQ(title->getFocusedButton(), step.focused);
        // Checks all six buttons at each step, so a highlight left behind on the previous button
        // fails as well.
        for (eng::MenuItem* item : {start, story, records, replays, howTo, options})
            EXPECT_EQ(item->isSelected(), item == step.focused);
    }
    // The table ends on Records, whose right neighbour is Options.
    press("Right");
    press("Return");
    ASSERT_EQ(title->getScreen(), TitleLayer::Screen::Options);

    // Options: the sound switch first; Right goes to music, Enter flips it.
    runSeconds(0.5);
    // Opening the options moves the focus onto that screen, so the next keys act on the switches
    // and not on the hidden buttons.
    EXPECT_EQ(title->getFocusedButton(), title->getSoundToggle());
    press("Right");
    EXPECT_EQ(title->getFocusedButton(), title->getMusicToggle());
    press("Return");
    EXPECT_FALSE(store().getBool("MusicEnabled"));
    // Only the focused switch may react to Enter: music is off now while sounds are untouched.
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
    press("Left");
    press("Return");
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    press("Up"); // Back sits at the top left
    EXPECT_EQ(title->getFocusedButton(), button(title, TitleLayer::kBackTag));
    press("Return");
    ASSERT_TRUE(title->titleScreenShown());
    EXPECT_EQ(title->getFocusedButton(), options) << "back where the player left";
    EXPECT_TRUE(options->isSelected());

    // Goes on from the remembered focus: Left of Options is Records, so Enter opens the records
    // screen.
    press("Left");
    press("Return");
    EXPECT_EQ(manager()->getCurrentScene(), kRecordsScene);
}

// While a switch has the focus its caption is yellow and the other's white.
TEST_F(TitleSceneTest, TheFocusedSwitchLightsItsCaption)
{
    TitleLayer* title = openTitle();
    // Right from Start focuses Options, and Return opens that screen with the sound switch
    // focused.
    press("Right");
    press("Return");
    runSeconds(0.5);
    // Gives an empty string when the node is missing, is no sprite or shows no frame, so a failed
    // lookup ends as a mismatch of names and not as a crash.
    const auto frameOf = [title](int tag) {
        const auto* caption = dynamic_cast<const eng::Sprite*>(title->getChildByTag(tag));
        return caption != nullptr && caption->getDisplayFrame() != nullptr ? caption->getDisplayFrame()->getName()
                                                                           : std::string();
    };
    EXPECT_EQ(frameOf(TitleLayer::kSoundsCaptionTag), "Text-Sounds-Yellow.png");
    EXPECT_EQ(frameOf(TitleLayer::kMusicCaptionTag), "Text-Music.png");
    press("Right");
    EXPECT_EQ(frameOf(TitleLayer::kSoundsCaptionTag), "Text-Sounds.png");
    EXPECT_EQ(frameOf(TitleLayer::kMusicCaptionTag), "Text-Music-Yellow.png");
}

// The mouse moving over a button focuses it, as the arrows would.
TEST_F(TitleSceneTest, HoveringMovesTheFocus)
{
    TitleLayer* title = openTitle();
    eng::MenuItem* story = button(title, TitleLayer::kStoryTag);
    // The pointer works in world space, while a button's position is relative to its menu, so the
    // menu does the conversion.
    eng::KeyboardControls::instance().pointerMoved(story->getParent()->convertToWorldSpace(story->getPosition()));
    EXPECT_EQ(title->getFocusedButton(), story);
    EXPECT_TRUE(story->isSelected());
    EXPECT_FALSE(button(title, TitleLayer::kStartTag)->isSelected());
    eng::KeyboardControls::instance().pointerMoved({2, 2});
    EXPECT_EQ(title->getFocusedButton(), story) << "off the buttons the focus stays";
}

// Touch to start means the whole screen but Story and Options.
TEST_F(TitleSceneTest, ATapAnywhereButOnAButtonStarts)
{
    struct Case {
        const char* where;
        int buttonTag; // tap this button's centre; 0: tap `offset` from Start
        eng::Vec2 offset;
        SceneTypes expected;
    };
    // The offsets count from Start's centre at x = 160: -150 lands at x = 10 and 155 at x = 315,
    // both just inside the 320 point width. Options expects the title scene because it changes the
    // screen within it.
    const Case cases[] = {
        {"on Start", TitleLayer::kStartTag, {}, kLevelSelectScene},
        {"above Start", 0, {0, 11}, kLevelSelectScene},
        {"near the left edge", 0, {-150, 0}, kLevelSelectScene},
        // The unseen Back button waits under Replays: Replays takes the tap.
        {"where the options screen's Back button waits, unseen", TitleLayer::kBackTag, {}, kReplaysScene},
        {"bottom right corner", 0, {155, -70}, kLevelSelectScene},
        {"on Story", TitleLayer::kStoryTag, {}, kStoryScene},
        {"on Options", TitleLayer::kOptionsTag, {}, kTitleScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        TitleLayer* title = openTitle();
        runSeconds(0.1);
        if (c.buttonTag != 0) {
            tap(button(title, c.buttonTag));
        } else {
            const eng::Node* start = button(title, TitleLayer::kStartTag);
            // The offset is added in the menu's own space, before the conversion to world space.
            tapWorld(start->getParent()->convertToWorldSpace(start->getPosition() + c.offset));
        }
        EXPECT_EQ(manager()->getCurrentScene(), c.expected);
    }
}

// Quit shows in the top right corner only where the platform lets the game
// end itself; a tap on it quits once and starts nothing, and on the options
// screen it does nothing.
TEST_F(TitleSceneTest, QuitIsOfferedOnlyWhereTheGameCanEndItself)
{
    TitleLayer* title = openTitle();
    EXPECT_EQ(title->getChildByTag(TitleLayer::kQuitTag), nullptr) << "not offered";

    int quits = 0;
    // Offers quitting for as long as this object lives. The destructor withdraws the callback even
    // when an ASSERT leaves the test early, which matters because the callback refers to the local
    // counter. Copying is ruled out, since a copy's end would withdraw it too soon.
    struct Offered {
        explicit Offered(std::function<void()> quit) { GameManager::sharedGameManager()->setQuitToDesktop(quit); }
        ~Offered() { GameManager::sharedGameManager()->setQuitToDesktop({}); }
        Offered(const Offered&) = delete;
        Offered& operator=(const Offered&) = delete;
    } offered([&quits] { ++quits; });
    eng::Director::instance().reset();
    manager()->restoreStartValues();
    // The button is made while the title is being built, so the title opened before the offer
    // cannot gain one and a new one is needed.
    title = openTitle();
    eng::MenuItem* quit = button(title, TitleLayer::kQuitTag);
    ASSERT_NE(quit, nullptr);
    const eng::Vec2 corner = quit->getParent()->convertToWorldSpace({});
    const eng::Size field = manager()->contentSize();
    EXPECT_GT(corner.x, field.width * 3 / 4);
    EXPECT_LT(corner.y, field.height / 4);

    tap(button(title, TitleLayer::kOptionsTag));
    runSeconds(1);
    // Calls the handler directly, so it must refuse by its own check of the screen and not only
    // because its menu is out of reach.
    title->quitButtonTap();
    EXPECT_EQ(quits, 0) << "the options screen is up";
    EXPECT_EQ(quit->getOpacity(), 0);
    tap(button(title, TitleLayer::kBackTag));
    runSeconds(1);
    EXPECT_EQ(quit->getOpacity(), 255);

    tap(quit);
    EXPECT_EQ(quits, 1);
    // Gives a start that was wrongly triggered by the same tap time to show, since taps beside the
    // buttons start the game.
    runSeconds(1);
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene) << "the tap starts no game";
}

TEST_F(TitleSceneTest, BuildsOnlyOneNextSceneWhenAskedTwice)
{
    TitleLayer* title = openTitle();
    press("Return");
    // Cleared after the first Return, so that the zero below counts only the two later requests.
    audio().clear();
    // No step has run, so the title is still on screen and receives this key and the Story call.
    // Both must be ignored, or the scene would be built again or become the story.
    press("Return");
    title->storyButtonTap();
    EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);
    EXPECT_EQ(plays("sfx_title_button_tap.wav"), 0);
}

// A replaced scene's layers stop listening: the keys go to the level
// select alone, which starts its highlighted level.
TEST_F(TitleSceneTest, KeysReachOnlyTheSceneOnScreen)
{
    openTitle();
    press("Return");
    // Completes the change of scene, after which the title's layer must no longer react.
    runSteps(1);
    ASSERT_NE(layer<LevelSelectLayer>(), nullptr);
    press("Return");
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    // Without any arrow key the highlighted level is area 1-1.
    EXPECT_EQ(manager()->getCurrentAreaA(), 1);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
}

} // namespace
