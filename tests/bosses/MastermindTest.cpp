// The boss of area 2: single shots straight down, a gun B with nothing in
// it, and the dome that cracks once at a boss life of 20 or less.
#include "BossWorld.h"

#include "bosses/Mastermind.h"

namespace {

// Tests of the area 2 boss, run either on a boss just released and placed by hand, where a weapon
// is started alone, or on one already in its attack loop, where player shots lower the boss life.
class MastermindTest : public BossWorld {
  protected:
    // Runs 900 hidden steps, 660 from the descent and one more before it returns, so the gauge is
    // already full and a test sets its own boss life afterwards.
    eng::RefPtr<Mastermind> fighting() { return fightingBoss<Mastermind>("Mastermind-Travel1.png", 10200); }
    // A shot well below the rim, which turns shots away even while the boss
    // moves a few points in the step that meets the shot.
    void hitBody(const Mastermind* b, int times = 1) { strikeTimes(b, times, {0, -12}); }
    void clearShots()
    {
        for (eng::Node* shot : tagged(10210, 10210))
            shot->removeFromParent();
    }
};

// The gun's interval is 15 steps: nothing after 14, one shot on the 15th, 16 points below the boss
// (150 - 16 = 134).
TEST_F(MastermindTest, WeaponAFiresOneShotStraightDownFromBelowTheBody)
{
    const eng::RefPtr<Mastermind> b = boss<Mastermind>("Mastermind-Travel1.png", 10200);
    b->setPosition({200, 150});
    b->startWeaponA();
    runSteps(14);
    EXPECT_TRUE(shots(10210).empty());
    runSteps(1);
    const std::vector<EnemyWeapon*> fired = shots(10210);
    ASSERT_EQ(fired.size(), 1u);
    const eng::RefPtr<EnemyWeapon> shot(fired[0]);
    EXPECT_EQ(shot->getPosition(), (eng::Vec2{200, 134}));
    EXPECT_EQ(shot->getZOrder(), 9);
    EXPECT_FLOAT_EQ(shot->getRotation(), 0);
    EXPECT_FLOAT_EQ(shot->getFireSpeed(), 3);
    runSteps(1);
    EXPECT_EQ(shot->getDamagePower(), 20);
    EXPECT_EQ(playCount("SFX_MASTERMIND_WEAPON_A"), 1);
    const eng::Vec2 at = shot->getPosition();
    runSteps(2);
    EXPECT_NEAR(shot->getPosition().x, at.x, 1e-3);
    EXPECT_NEAR(shot->getPosition().y, at.y - 6, 1e-3);
}

TEST_F(MastermindTest, WeaponBRunsButFiresNothing)
{
    const eng::RefPtr<Mastermind> b = boss<Mastermind>("Mastermind-Travel1.png", 10200);
    b->setPosition({200, 150});
    b->startWeaponB();
    runSeconds(2);
    EXPECT_TRUE(b->isScheduled(&Mastermind::weaponB));
    // The range covers the boss's own tag, 10200, so a count of one rules out a shot under any tag
    // from 10001 to 19999.
    EXPECT_TRUE(tagged(10001, 19999).size() == 1u) << "only the boss itself";
    b->stopWeaponB();
    EXPECT_FALSE(b->isScheduled(&Mastermind::weaponB));
}

// An ordinary hit costs 2. From 22 the hit reaches 20, the dome cracks and 2 more are lost, which
// leaves 18 and plays the damage sound twice.
TEST_F(MastermindTest, TheCrackingHitCostsFourAndSpeedsUpTheShots)
{
    const eng::RefPtr<Mastermind> b = fighting();
    ASSERT_FALSE(b->isCracked());
    setBossLife(22);
    const eng::Action* intact = b->getTravelSequence();
    // Counted before the hit, so that the action added by the cracked loop shows as a rise.
    const std::size_t running = b->numberOfRunningActions();
    hitBody(b.get());
    EXPECT_TRUE(b->isCracked());
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 1);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 2);
    EXPECT_EQ(bossLife(), 18);
    EXPECT_NE(b->getTravelSequence(), intact);
    EXPECT_GE(b->numberOfRunningActions(), running + 1) << "the cracked loop runs beside the intact one";

    // Shots fired before the crack carry the old speed, 3, and would fail the check below that
    // every shot flies at 6.
    clearShots();
    b->startWeaponA();
    runSteps(15);
    const std::vector<EnemyWeapon*> fired = shots(10210);
    ASSERT_FALSE(fired.empty());
    for (EnemyWeapon* shot : fired)
        EXPECT_FLOAT_EQ(shot->getFireSpeed(), 6);

    hitBody(b.get());
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 1) << "the dome cracks once";
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 3);
    EXPECT_EQ(bossLife(), 16);
}

TEST_F(MastermindTest, AHitAboveTwentyLeavesTheDomeWhole)
{
    const eng::RefPtr<Mastermind> b = fighting();
    setBossLife(24);
    hitBody(b.get());
    EXPECT_FALSE(b->isCracked());
    EXPECT_EQ(bossLife(), 22);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 0);
}

// Hits 1 to 39 bring 100 down to 22, the 40th cracks the dome and leaves 18, the next eight leave
// 2, and the 49th empties the gauge.
TEST_F(MastermindTest, FortyNineDamagingHitsEmptyAFullGauge)
{
    const eng::RefPtr<Mastermind> b = fighting();
    ASSERT_EQ(bossLife(), 100);
    hitBody(b.get(), 48);
    // A denied shot is used up as well and counts as a strike, so only the silent denial sounds
    // show that all 48 hits did damage.
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 0);
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED_FIRE"), 0);
    EXPECT_NE(b->getCharacterState(), kStateDead);
    EXPECT_EQ(bossLife(), 2);
    hitBody(b.get());
    EXPECT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(playCount("SFX_BOSS_DEAD"), 1);
    EXPECT_EQ(score(), 10000);
}

} // namespace
