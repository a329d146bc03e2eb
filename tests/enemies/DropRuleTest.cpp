// The drop rule: three random numbers drawn in the order A, B, C decide
// which power-up (if any) a dying enemy leaves behind.
#include "enemies/EnemyDeath.h"

#include "core/Random.h"

#include <gtest/gtest.h>

namespace {

// One row of the rule table: the three draws, the ship's state and the drop they must give. `why`
// is printed when the row fails.
struct DropCase {
    const char* why;
    DropDraw draw; // a, b, c
    bool autofireOn;
    int fuel;
    PowerUpDrop expected;
};

// Several rows satisfy more than one rule on purpose, to fix the order autofire, 1UP, then fuel or
// shields. In the first row b = 30 leaves 10 and wins, although a = 0 would give fuel and c = 10 a
// 1UP. In the last row the largest unsigned value leaves 15 modulo 20 and 95 modulo 100, which
// matches no rule.
constexpr DropCase kDropCases[] = {
    {"b % 20 == 10 gives autofire first", {0, 30, 10}, false, 100, PowerUpDrop::kAutofire},
    {"autofire already on falls through to 1UP", {0, 30, 110}, true, 100, PowerUpDrop::kOneUp},
    {"autofire on, no 1UP, a % 20 == 0 gives fuel", {40, 30, 11}, true, 100, PowerUpDrop::kFuel},
    {"c % 100 == 10 gives 1UP", {1, 0, 210}, false, 100, PowerUpDrop::kOneUp},
    {"1UP beats fuel even when the tank is low", {0, 0, 10}, false, 5, PowerUpDrop::kOneUp},
    {"a % 20 == 1 gives shields", {21, 0, 0}, false, 100, PowerUpDrop::kShields},
    {"fuel at 21 turns shields into fuel", {21, 0, 0}, false, 21, PowerUpDrop::kFuel},
    {"fuel at 21 turns nothing into fuel", {7, 0, 0}, true, 21, PowerUpDrop::kFuel},
    {"fuel at 22 is not low", {7, 0, 0}, false, 22, PowerUpDrop::kNone},
    {"b % 20 == 10 only counts with autofire off", {7, 10, 0}, true, 100, PowerUpDrop::kNone},
    {"the largest numbers reduce the same way",
     {4294967295u, 4294967295u, 4294967295u},
     false,
     100,
     PowerUpDrop::kNone},
};

class DropRuleTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRuleTest, FirstRuleThatAppliesWins)
{
    const DropCase& c = GetParam();
    EXPECT_EQ(EnemyDeath::chooseDrop(c.draw, c.autofireOn, c.fuel), c.expected) << c.why;
}

// Each row becomes a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(Table, DropRuleTest, ::testing::ValuesIn(kDropCases));

// Over every residue the rates come out as designed: with autofire off and
// fuel above 21, autofire 5 %, 1UP 0.95 %, fuel and shields 4.70 % each.
TEST(DropRuleRates, EveryResidueCombination)
{
    // Indexed by the integer value of PowerUpDrop, so its five values must stay within 0 to 4.
    int counts[5] = {};
    // The rule looks at a and b modulo 20 and at c modulo 100, so these 40,000 combinations cover
    // each residue once and the counts are exact.
    for (std::uint32_t a = 0; a < 20; ++a)
        for (std::uint32_t b = 0; b < 20; ++b)
            for (std::uint32_t c = 0; c < 100; ++c)
                ++counts[int(EnemyDeath::chooseDrop({a, b, c}, false, 100))];
    const int total = 20 * 20 * 100;
    // 2,000 of 40,000 give autofire. The other 38,000 leave 380 for 1UP.
    EXPECT_EQ(counts[int(PowerUpDrop::kAutofire)], total / 20);
    EXPECT_EQ(counts[int(PowerUpDrop::kOneUp)], total * 19 / 20 / 100);
    EXPECT_EQ(counts[int(PowerUpDrop::kFuel)], counts[int(PowerUpDrop::kShields)]);
    // 38,000 less the 380 1UPs is 37,620, and a twentieth of that is 1,881. Each division comes
    // out even in this order, so nothing is rounded.
    EXPECT_EQ(counts[int(PowerUpDrop::kFuel)], total * 19 / 20 * 99 / 100 / 20);
}

TEST(DropRuleDraw, DrawsThreeNumbersInOrder)
{
    eng::Random::instance().seed(7);
    // Declarators in one declaration are initialised from left to right, so first, second and
    // third hold the numbers in the order drawn. Seeding again with 7 replays them for drawDrop().
    const std::uint32_t first = eng::arc4random(), second = eng::arc4random(), third = eng::arc4random();
    eng::Random::instance().seed(7);
    const DropDraw draw = EnemyDeath::drawDrop();
    EXPECT_EQ(draw.a, first);
    EXPECT_EQ(draw.b, second);
    EXPECT_EQ(draw.c, third);
}

} // namespace
