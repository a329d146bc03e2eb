// What the game tells the platforms about itself: --help lists every option
// the game's own command line takes, and the smallest window still holds
// the smallest play field the layouts are made for.
#include "app/GameIdentity.h"
#include "manager/DisplayMetrics.h"
#include "platform/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameIdentityTest, HelpListsTheGamesOwnOptions)
{
    const std::string help = eng::DesktopOptions::usage("astrorescue", gameIdentity().options);
    EXPECT_NE(help.find(std::string("[") + kAutopilotOption + "]"), std::string::npos) << help;
    EXPECT_NE(help.find(std::string("\n  ") + kAutopilotOption + " "), std::string::npos) << help;
}

TEST(GameIdentityTest, TheSmallestWindowHoldsTheSmallestPlayField)
{
    const eng::AppIdentity identity = gameIdentity();
    const DisplayMetrics metrics =
        DisplayMetrics::forWindow({float(identity.minWindowWidth), float(identity.minWindowHeight)});
    EXPECT_GE(metrics.scale, 2);
    EXPECT_GE(metrics.playField.width, DisplayMetrics::kMinPlayField.width);
    EXPECT_GE(metrics.playField.height, DisplayMetrics::kMinPlayField.height);
}

} // namespace
