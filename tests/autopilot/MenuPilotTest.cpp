#include "autopilot/MenuPilot.h"

#include "data/UserStore.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuPilotTest, WalksTheLevelSelectToTheWantedLevel)
{
    struct Case {
        int page;
        int focused;
        MenuPilot::LevelNumber wanted;
        const char* key;
    };
    const Case cases[] = {
        {0, 1, {1, 1}, "Return"}, {0, 1, {1, 3}, "Right"}, {0, 4, {2, 1}, "Right"},  {2, 4, {1, 2}, "Left"},
        {3, 0, {3, 4}, "Left"},   {1, 0, {2, 1}, "Right"}, {7, 4, {8, 4}, "Return"},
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

TEST(MenuPilotTest, PressesAKeyOnlyOnceTheScreenHasSettled)
{
    MenuPilot menus;
    int presses = 0;
    for (int frame = 0; frame < 3 * MenuPilot::kFramesBetweenKeys; ++frame)
        if (!menus.keyFor(kTitleScene, nullptr, false).empty()) ++presses;
    EXPECT_EQ(presses, 3);
    for (int frame = 0; frame < 3 * MenuPilot::kFramesBetweenKeys; ++frame) {
        EXPECT_EQ(menus.keyFor(kEndingScene, nullptr, false), "") << "the ending takes no input";
        EXPECT_EQ(menus.keyFor(kGameScene, nullptr, false), "") << "a level is flown, not answered";
    }
}

} // namespace
