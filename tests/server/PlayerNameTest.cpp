/*
 * Runs names through player_name::problem, where an empty optional means the name is taken, and
 * checks that uniqueKey folds case.
 */
#include "PlayerName.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerNameTest, NamesThatTheKeyboardCanTypeAreTakenOthersAreNot)
{
    // Both length limits are straddled: 3 and 12 characters pass, 2 and 13 fail.
    const std::vector<std::pair<std::string, bool>> cases{
        {"Ada", true},
        {"ACE-9 PILOT", true},
        {"123456789012", true},
        {"Al", false},
        {"1234567890123", false},
        {" Ada", false},
        {"Ada ", false},
        {"A  B", false},
        {"Ad\xc3\xa9", false},
        {"Ada\n", false},
        {"<b>x</b>", false},
        {"", false},
        {std::string("Ad\0a", 4), false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(!player_name::problem(name).has_value(), ok) << name;
    EXPECT_EQ(player_name::uniqueKey("ACE-9 Pilot"), "ace-9 pilot");
}

} // namespace
