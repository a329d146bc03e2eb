/*
 * Checks how the menu pilot picks its keys, first as a plain function of page, highlight and
 * wanted level, then on the running level select. There each key is chosen from the page and
 * highlight the previous one left, until the game scene takes over. The furthest open level is
 * derived from the stars in the store, so the walk fills the store before it starts the scene.
 */
#include "autopilot/MenuPilot.h"

#include "data/UserStore.h"
#include "scenes/LevelSelectLayer.h"
#include "scenes/ScenesFixture.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(MenuPilotTest, WalksTheLevelSelectToTheWantedLevel)
{
    // Pages count from 0 and areas from 1, so page 7 shows area 8. Focus 1 to 4 is the level
    // within the area; 0 matches none of them.
    struct Case {
        int page;
        int focused;
        MenuPilot::LevelNumber wanted;
        const char* key;
    };
    // The page is put right first, then the row, then the column: on page 7 with focus 4 and 8-1
    // wanted, the target is up and to the left, and Up comes first.
    const Case cases[] = {
        {0, 1, {1, 1}, "Return"}, {0, 1, {1, 3}, "Down"},  {0, 4, {2, 1}, "Right"},  {2, 4, {1, 2}, "Left"},
        {3, 0, {3, 4}, "Left"},   {1, 0, {2, 1}, "Right"}, {7, 4, {8, 4}, "Return"}, {7, 2, {8, 4}, "Down"},
        {7, 4, {8, 1}, "Up"},     {7, 3, {8, 4}, "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " focus " << c.focused);
        EXPECT_EQ(MenuPilot::levelSelectKey(c.page, c.focused, c.wanted), c.key);
    }
}

class MenuPilotStoreTest : public GameTestFixture {};

TEST_F(MenuPilotStoreTest, TheFurthestOpenLevelFollowsTheStoredStars)
{
    EXPECT_EQ(MenuPilot::furthestOpenLevel().area, 1);
    EXPECT_EQ(MenuPilot::furthestOpenLevel().level, 1);
    store().setInt("Area1-1", 2);
    store().setInt("Area1-2", 1);
    store().setInt("Area1-3", 3);
    store().setInt("Area1-4", 1);
    EXPECT_EQ(MenuPilot::furthestOpenLevel().area, 2);
    EXPECT_EQ(MenuPilot::furthestOpenLevel().level, 1);
}

// The pilot's keys, pressed on the real level select, start the furthest
// open level from wherever the page and the highlight begin.
struct WalkCase {
    int starredLevels; // levels 1-1 onwards with a star: the next one is the furthest open
    int storedPage;
    const char* firstKey; // moves the highlight before the pilot takes over
    // Must agree with starredLevels: with 10 starred, 10 / 4 + 1 = 3 and 10 % 4 + 1 = 3 give 3-3.
    MenuPilot::LevelNumber furthest;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase.
void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.starredLevels << " starred, page " << c.storedPage << ", then '" << c.firstKey << "'";
}

class MenuPilotWalkTest : public ScenesFixture, public testing::WithParamInterface<WalkCase> {};

TEST_P(MenuPilotWalkTest, ReachesAndStartsTheFurthestOpenLevel)
{
    const WalkCase& c = GetParam();
    for (int n = 0; n < c.starredLevels; ++n)
        store().setInt("Area" + std::to_string(n / 4 + 1) + "-" + std::to_string(n % 4 + 1), 1);
    store().setInt("LevelSelectPage", c.storedPage);
    start(kLevelSelectScene);
    auto* select = layer<LevelSelectLayer>();
    ASSERT_NE(select, nullptr);
    if (*c.firstKey != '\0') press(c.firstKey);
    ASSERT_EQ(MenuPilot::furthestOpenLevel().area, c.furthest.area);
    ASSERT_EQ(MenuPilot::furthestOpenLevel().level, c.furthest.level);

    // The cap of 40 turns a pilot that goes in circles into a failure instead of a hang. The scene
    // is checked before each press, so select is no longer read once the game scene has taken
    // over.
    for (int keys = 0; keys < 40 && manager()->getCurrentScene() == kLevelSelectScene; ++keys)
        press(MenuPilot::levelSelectKey(select->getCurrentPage(), select->getFocusedLevel(), c.furthest));
    ASSERT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_EQ(manager()->getCurrentAreaA(), c.furthest.area);
    EXPECT_EQ(manager()->getCurrentAreaB(), c.furthest.level);
}

INSTANTIATE_TEST_SUITE_P(FromEveryCorner, MenuPilotWalkTest,
                         testing::Values(WalkCase{31, 7, "Up", {8, 4}}, // 8-2 highlighted, 8-4 below it
                                         WalkCase{31, 0, "", {8, 4}}, WalkCase{10, 7, "", {3, 3}},
                                         WalkCase{2, 0, "Up", {1, 3}}, WalkCase{5, 0, "", {2, 2}},
                                         WalkCase{28, 7, "", {8, 1}}));

TEST(MenuPilotTest, PressesAKeyOnlyOnceTheScreenHasSettled)
{
    MenuPilot menus;
    int presses = 0;
    for (int frame = 0; frame < 3 * MenuPilot::kFramesBetweenKeys; ++frame)
        if (!menus.keyFor(kTitleScene, nullptr).empty()) ++presses;
    EXPECT_EQ(presses, 3);
    // Covers three whole intervals, because a single call could fall between two key presses and
    // return nothing anyway.
    for (int frame = 0; frame < 3 * MenuPilot::kFramesBetweenKeys; ++frame) {
        EXPECT_EQ(menus.keyFor(kEndingScene, nullptr), "") << "the ending takes no input";
        EXPECT_EQ(menus.keyFor(kGameScene, nullptr), "") << "a level is flown, not answered";
    }
}

} // namespace
