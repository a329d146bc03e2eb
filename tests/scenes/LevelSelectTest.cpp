// The level select: pages, the unlock rule, labels and stars, paging sounds
// and limits, the stored page, level taps and the keyboard.
#include "ScenesFixture.h"

#include "input/KeyboardControls.h"
#include "render/SpriteFrameCache.h"
#include "scenes/LevelSelectLayer.h"
#include "scenes/TitleLayer.h"

#include <string>

namespace {

// Opens the level select on ratings and a page number written straight into the store, then reads
// what its buttons, labels, stars and pictures show. The data must be stored before
// openLevelSelect, which builds a new scene but leaves the store alone. Pages count from 0 while
// areas and levels count from 1, so page 2 shows area 3. Input goes in by taps, by keys, by
// pointer moves or by direct calls to the paging handlers, and the results are read from the
// layer, the manager, the sounds played and the store.
class LevelSelectTest : public ScenesFixture {
  protected:
    LevelSelectLayer* openLevelSelect()
    {
        eng::Director::instance().reset();
        start(kLevelSelectScene);
        LevelSelectLayer* found = layer<LevelSelectLayer>();
        // Not an ASSERT, because those return without a value and cannot be used in a function
        // that returns one.
        EXPECT_NE(found, nullptr);
        return found;
    }

    void rate(int area, int level, int stars)
    {
        // Writes the key directly, for example "Area2-4", with no check of the range, which lets a
        // test store a rating such as 7.
        store().setInt("Area" + std::to_string(area) + "-" + std::to_string(level), stars);
    }

    // A missing sprite counts as not showing the frame, so the check fails without a crash.
    static bool shows(const eng::Sprite* sprite, const std::string& frame)
    {
        return sprite != nullptr &&
               sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    // Open levels of the page, as "enabled" flags of buttons 1..4.
    static std::string openOnPage(const LevelSelectLayer* select)
    {
        // One character for each button in order: "1100" means levels 1 and 2 are open and 3 and 4
        // are locked.
        std::string open;
        for (int n = 1; n <= 4; ++n)
            open += select->getLevelButton(n)->isEnabled() ? '1' : '0';
        return open;
    }
};

TEST_F(LevelSelectTest, WithNothingStoredOnly1_1IsOpenAndTheOtherPagesBrowseLocked)
{
    LevelSelectLayer* select = openLevelSelect();
    EXPECT_EQ(select->getCurrentPage(), 0);
    EXPECT_EQ(openOnPage(select), "1000");
    EXPECT_EQ(select->getLevelLabel(1)->getString(), "1-1");
    EXPECT_EQ(select->getLevelLabel(2)->getString(), "");
    EXPECT_TRUE(shows(select->getLevelButton(2)->getDisabledImage(), "Level-Button-Locked.png"));
    EXPECT_TRUE(select->getLevelButton(2)->getDisabledImage()->isVisible());

    // Pages forward seven times, from page 0 to page 7. Locked pages can still be visited, and the
    // digit shown is the page number plus one.
    for (int page = 1; page < 8; ++page) {
        SCOPED_TRACE(page);
        select->forwardTap();
        EXPECT_EQ(select->getCurrentPage(), page);
        EXPECT_EQ(openOnPage(select), "0000");
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(select->getLevelLabel(n)->getString(), "");
            EXPECT_TRUE(shows(select->getStars(n), "Stars-0.png"));
        }
        EXPECT_TRUE(shows(select->getAreaDigit(), "Char-Yellow-" + std::to_string(page + 1) + ".png"));
    }
    EXPECT_TRUE(shows(select->getAreaTitle(), "Level-Title-Beyond.png"));
    EXPECT_TRUE(shows(select->getPlanet(), "Beyond-3.png"));
}

TEST_F(LevelSelectTest, ALevelOpensWhenTheOneBeforeItHasAtLeastOneStar)
{
    // The page to open, the one level that gets a rating, and the buttons expected to be open on
    // that page.
    struct Case {
        int page;
        int ratedArea, ratedLevel, stars;
        const char* open;
    };
    const Case cases[] = {
        {0, 1, 1, 1, "1100"},                       // one star is enough
        {0, 1, 1, 3, "1100"}, {0, 1, 2, 2, "1010"}, // 1-3 follows 1-2; 1-2 itself still waits for 1-1
        {1, 1, 4, 2, "1000"},                       // clearing 1-4 opens 2-1, a page never visited
        {1, 1, 3, 3, "0000"}, {7, 8, 3, 1, "0001"}, {0, 1, 1, 7, "1000"}, // a stored rating out of range counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.ratedArea << "-" << c.ratedLevel << " "
                                        << c.stars << " stars");
        // Goes back to the defaults and clears the 32 ratings, so that a level rated by an earlier
        // case cannot open one here.
        GameApplication::loadDefaults();
        for (int a = 1; a <= 8; ++a) {
            for (int l = 1; l <= 4; ++l)
                rate(a, l, 0);
        }
        rate(c.ratedArea, c.ratedLevel, c.stars);
        store().setInt("LevelSelectPage", c.page);
        LevelSelectLayer* select = openLevelSelect();
        // The rule looks only at the level just before, across areas too: stars on 1-4 open 2-1,
        // while 1-1 needs none.
        EXPECT_EQ(openOnPage(select), c.open);
    }
}

TEST_F(LevelSelectTest, LabelsAndStarsShowEachLevelsResult)
{
    // Each rating opens the next level: 1-4 opens 2-1, 2-1 opens 2-2 and 2-2 opens 2-3. 2-3 has no
    // stars, so 2-4 stays locked and the page reads "1110".
    rate(2, 4, 0);
    rate(2, 1, 3);
    rate(2, 2, 1);
    rate(1, 4, 2);
    store().setInt("LevelSelectPage", 1);
    LevelSelectLayer* select = openLevelSelect();
    EXPECT_EQ(openOnPage(select), "1110");
    EXPECT_EQ(select->getLevelLabel(1)->getString(), "2-1");
    EXPECT_EQ(select->getLevelLabel(3)->getString(), "2-3");
    EXPECT_EQ(select->getLevelLabel(4)->getString(), "");
    EXPECT_TRUE(shows(select->getStars(1), "Stars-3.png"));
    EXPECT_TRUE(shows(select->getStars(2), "Stars-1.png"));
    // An open level without a result shows the empty stars but keeps its label, unlike a locked
    // one.
    EXPECT_TRUE(shows(select->getStars(3), "Stars-0.png"));
    EXPECT_TRUE(shows(select->getAreaTitle(), "Level-Title-Mars.png"));
    EXPECT_TRUE(shows(select->getPlanet(), "Mars-3.png"));
}

TEST_F(LevelSelectTest, PagingSoundsAndStopsAtBothEnds)
{
    LevelSelectLayer* select = openLevelSelect();
    EXPECT_FALSE(select->getPageBackButton()->isEnabled());
    EXPECT_EQ(select->getPageBackButton()->getOpacity(), 128);
    EXPECT_TRUE(select->getPageForwardButton()->isEnabled());
    EXPECT_EQ(select->getPageForwardButton()->getOpacity(), 255);

    // Calls the handler directly, past the disabled button, so the handler itself must refuse to
    // go below page 0 and must stay silent.
    select->backTap();
    EXPECT_EQ(select->getCurrentPage(), 0);
    EXPECT_EQ(plays("sfx_level_switch.wav"), 0);
    // Nine taps for seven possible page changes: the last two land on an arrow that was disabled
    // on reaching page 7.
    for (int i = 0; i < 9; ++i)
        tap(select->getPageForwardButton());
    EXPECT_EQ(select->getCurrentPage(), 7);
    EXPECT_EQ(plays("sfx_level_switch.wav"), 7) << "the disabled arrow takes no more taps";
    select->forwardTap();
    EXPECT_EQ(select->getCurrentPage(), 7);
    EXPECT_EQ(plays("sfx_level_switch.wav"), 7);
    EXPECT_FALSE(select->getPageForwardButton()->isEnabled());
    EXPECT_EQ(select->getPageForwardButton()->getOpacity(), 128);
    // The forward arrow being disabled must not affect the other one. This is the eighth page
    // change, so the sound count goes from 7 to 8.
    tap(select->getPageBackButton());
    EXPECT_EQ(select->getCurrentPage(), 6);
    EXPECT_EQ(plays("sfx_level_switch.wav"), 8);
}

TEST_F(LevelSelectTest, ThePageSurvivesARestartOfTheProgram)
{
    LevelSelectLayer* select = openLevelSelect();
    select->forwardTap();
    select->forwardTap();
    select->forwardTap();
    // The next run reads the store back from disk.
    eng::Director::instance().reset();
    manager()->restoreStartValues();
    reopenStore();
    EXPECT_EQ(openLevelSelect()->getCurrentPage(), 3);
}

TEST_F(LevelSelectTest, AStoredPageOutsideTheEightShowsTheFirst)
{
    // Valid pages are 0 to 7, so -1 and 8 are the nearest values outside on either side.
    for (const int page : {-1, 8, 99}) {
        SCOPED_TRACE(page);
        store().setInt("LevelSelectPage", page);
        EXPECT_EQ(openLevelSelect()->getCurrentPage(), 0);
        // Opening the screen also writes the corrected page back, so the bad value does not stay
        // in the store.
        EXPECT_EQ(store().getInt("LevelSelectPage"), 0);
    }
}

TEST_F(LevelSelectTest, ComesInFromBlack)
{
    // Set to false first, so the true found below must have been written by opening the screen.
    store().setBool("GameOver", false);
    LevelSelectLayer* select = openLevelSelect();
    EXPECT_TRUE(store().getBool("GameOver"));
    ASSERT_NE(select->getCover(), nullptr);
    EXPECT_EQ(select->getCover()->getOpacity(), 255);
    runSeconds(0.25);
    EXPECT_EQ(select->getCover()->getOpacity(), 0);
    // The cover is transparent at 0.25 s but is removed only later; by 0.35 s getCover must return
    // nullptr.
    runSeconds(0.1);
    EXPECT_EQ(select->getCover(), nullptr);
}

TEST_F(LevelSelectTest, AnOpenLevelStartsTheGameAndItsRestartPointSurvivesAQuit)
{
    // One star on 2-4 opens 3-1, the first level of page 2. 3-1 itself has no stars, so button 2
    // is locked.
    rate(2, 4, 1);
    store().setInt("LevelSelectPage", 2);
    LevelSelectLayer* select = openLevelSelect();
    tap(select->getLevelButton(2)); // locked
    EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);
    tap(select->getLevelButton(1));
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    // Counts one sound for two taps: the locked button made none.
    EXPECT_EQ(plays("sfx_level_button_tap.wav"), 1);
    EXPECT_EQ(manager()->getCurrentAreaA(), 3);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
    // What the next launch finds on disk.
    reopenStore();
    // Opening the level select sets this flag to true, so false here means that starting the level
    // cleared it and saved the restart point with it.
    EXPECT_FALSE(store().getBool("GameOver"));
    EXPECT_EQ(store().getInt("RestoreAreaA"), 3);
    EXPECT_EQ(store().getInt("RestoreAreaB"), 1);
}

TEST_F(LevelSelectTest, BackReturnsToTheTitleWithTheStoryNotSkipped)
{
    openLevelSelect();
    // The run's first track was not the story's, so the title's music tells
    // whether the story counts as skipped.
    manager()->setStorySkipped(true);
    manager()->setCurrentTrackName("bgm_area1.mp4");
    press("Escape");
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(plays("sfx_level_button_tap.wav"), 1);
    EXPECT_EQ(audio().currentMusic(), "bgm_story_title.mp4");
}

// Levels 1 2 sit above 3 4: the arrows move in space, and Left or Right
// with no open level that way page on.
TEST_F(LevelSelectTest, ArrowsMoveTheFocusInSpaceAndPageOnPastTheEdge)
{
    // Opens the whole first page and, through 1-4, level 2-1. Nothing in area 2 is rated, so page
    // 1 has a single open level and page 2 has none.
    rate(1, 1, 2);
    rate(1, 2, 1);
    rate(1, 3, 3);
    rate(1, 4, 1); // opens 2-1
    LevelSelectLayer* select = openLevelSelect();
    // The focus starts on the last open level of the page, highlighted.
    EXPECT_EQ(select->getFocusedLevel(), 4);
    EXPECT_TRUE(select->getLevelButton(4)->isSelected());
    EXPECT_TRUE(select->getLevelButton(4)->getSelectedImage()->isVisible());

    // A key and the page and focused level expected after it. Level 0 means that nothing has the
    // focus.
    struct Step {
        const char* key;
        int page, level;
    };
    // The steps build on each other, since the focus and page carry over from one key to the next.
    // Paging right lands on the first open level and paging left on the last.
    const Step steps[] = {
        {"Up", 0, 2},     {"Left", 0, 1}, {"Down", 0, 3}, {"Left", 0, 3}, // the first page: nowhere to go
        {"Right", 0, 4},  {"Up", 0, 2},   {"Down", 0, 4}, {"Up", 0, 2},
        {"Right", 1, 1},                  // past the right edge: the next page, on its first open level
        {"Down", 1, 1},                   // 2-3 is not open
        {"Right", 2, 0},                  // a page with nothing open
        {"Return", 2, 0}, {"Left", 1, 1}, // back onto the last open level of page 2
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key);
        EXPECT_EQ(select->getCurrentPage(), step.page);
        EXPECT_EQ(select->getFocusedLevel(), step.level);
        // Exactly the focused button is highlighted; when level is 0, none of the four may be.
        for (int n = 1; n <= LevelSelectLayer::kLevelsPerPage; ++n)
            EXPECT_EQ(select->getLevelButton(n)->isSelected(), n == step.level) << n;
    }
    // The Return pressed on the page with nothing open must not have started a game. The next one,
    // with 2-1 focused, does.
    EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);
    press("Return");
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_EQ(manager()->getCurrentAreaA(), 2);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
}

TEST_F(LevelSelectTest, HoveringAnOpenLevelFocusesIt)
{
    rate(1, 1, 2); // opens 1-2
    LevelSelectLayer* select = openLevelSelect();
    // The focus begins on the last open level, 1-2, so moving it to 1 below is a real change.
    ASSERT_EQ(select->getFocusedLevel(), 2);
    const auto hover = [](const eng::Node* node) {
        // A node's position is in its parent's coordinates, so the parent makes the conversion to
        // the world point the pointer needs.
        eng::KeyboardControls::instance().pointerMoved(node->getParent()->convertToWorldSpace(node->getPosition()));
    };
    hover(select->getLevelButton(1));
    EXPECT_EQ(select->getFocusedLevel(), 1);
    EXPECT_TRUE(select->getLevelButton(1)->isSelected());
    EXPECT_FALSE(select->getLevelButton(2)->isSelected());
    hover(select->getLevelButton(4));
    EXPECT_EQ(select->getFocusedLevel(), 1) << "a closed level takes no focus";
}

} // namespace
