// The beam caster: 4 s of travel, then 4 s of attack (a stationary beam up,
// right, down and left, one second each) during which shots are refused.
#include "enemies/EnemyWorld.h"

#include "enemies/Brainstorm.h"
#include "enemies/EnemyWeapon.h"

#include <cmath>

namespace {

// Passed as both ends of the tag range in newestBeam(), so the lookup finds beams and not the
// enemy itself, which is released with tag 11600.
constexpr int kBeamTag = 11610;

struct Beam {
    eng::Vec2 offset;
    float rotation;
};
// The index is the casting order, and the test uses its step number to pick the entry. Step 1, for
// example, expects a beam 34 points right of and 3 above the enemy, turned 90 degrees.
const Beam kBeams[] = {{{-3, 35}, 0}, {{34, 3}, 90}, {{2, -34}, 180}, {{-35, -2}, 270}};

class BrainstormTest : public EnemyWorld {
  protected:
    // Position tag 3 is the left edge and offset 50 is half the field's height; the (25, 25) move
    // expected further down holds for this edge only.
    eng::RefPtr<Brainstorm> brainstorm() { return release<Brainstorm>("Brainstorm-Travel-1.png", 11600, 3, 50); }
    // Steps until the enemy attacks; the number of steps, or -1 after `limit`.
    int stepsUntilAttack(const Brainstorm* b, int limit)
    {
        // The state is read after a step, so the smallest result is 1, and steps run before the
        // call are not counted.
        for (int i = 1; i <= limit; ++i) {
            runSteps(1);
            if (b->getCharacterState() == kStateAttacking) return i;
        }
        return -1;
    }
    // The most recently launched beam.
    EnemyWeapon* newestBeam() const
    {
        // Each match overwrites the one before, so this relies on tagged() listing beams in launch
        // order. Without a beam the result is null, which callers must check.
        EnemyWeapon* newest = nullptr;
        for (eng::Node* n : tagged(kBeamTag, kBeamTag))
            newest = dynamic_cast<EnemyWeapon*>(n);
        return newest;
    }
};

TEST_F(BrainstormTest, EveryFourSecondsItStopsAndCastsFourBeamsOneSecondApart)
{
    const eng::RefPtr<Brainstorm> b = brainstorm();
    runSteps(1);
    EXPECT_TRUE(b->isVulnerable());
    // One step has already run, so 239 of the 240 steps in four seconds remain.
    EXPECT_NEAR(stepsUntilAttack(b.get(), 60 * 5), 4 * 60 - 1, 1) << "4.0 s after it entered the level";
    EXPECT_FALSE(b->isVulnerable());
    const eng::Vec2 at = b->getPosition();
    EXPECT_EQ(at.x, std::trunc(at.x)) << "whole points";
    EXPECT_EQ(at.y, std::trunc(at.y));

    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // The first beam comes with the change to attacking, so only the later three need a
        // second's wait.
        if (step > 0) runSeconds(1);
        EXPECT_EQ(b->getCharacterState(), kStateAttacking);
        EXPECT_EQ(b->getPosition(), at) << "it stands still while it attacks";
        EXPECT_EQ(playCount("SFX_BRAINSTORM_WEAPON_A"), step + 1);
        EnemyWeapon* beam = newestBeam();
        ASSERT_TRUE(beam);
        EXPECT_EQ(beam->getPosition(), at + kBeams[step].offset);
        EXPECT_FLOAT_EQ(beam->getRotation(), kBeams[step].rotation);
        EXPECT_FLOAT_EQ(beam->getFireSpeed(), 0);
        EXPECT_EQ(beam->getWeaponAnim(), b->getWeaponAnim());
    }
    runSeconds(1);
    EXPECT_EQ(b->getCharacterState(), kStateTravelling);
    EXPECT_TRUE(b->isVulnerable());
    runSeconds(1);
    EXPECT_NEAR(b->getPosition().x, at.x + 25, 1.0) << "the path starts again from its first move";
    EXPECT_NEAR(b->getPosition().y, at.y + 25, 1.0);
    // One second of the new travel has passed, leaving 180 of its 240 steps.
    EXPECT_NEAR(stepsUntilAttack(b.get(), 60 * 4), 3 * 60, 1) << "4 s after the travel went on";
    EXPECT_EQ(playCount("SFX_BRAINSTORM_WEAPON_A"), 5);
}

TEST_F(BrainstormTest, ShotsAreRefusedWhileItAttacksAndEightHitsWhileTravellingDestroyIt)
{
    GameManager::sharedGameManager()->setShuttleFuel(10);
    const eng::RefPtr<Brainstorm> b = brainstorm();
    // One step starts the travel and 90 more take 1.5 s, which leaves time for three hits before
    // the attack at 4 s.
    runSteps(1 + 90);
    hitTimes(b.get(), 3);
    // Three hits of 30 take the initial 200 down to 110.
    EXPECT_EQ(b->getCharacterHealth(), 110);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 6);

    ASSERT_GT(stepsUntilAttack(b.get(), 60 * 4), 0);
    for (int i = 0; i < 3; ++i) {
        const eng::RefPtr<ShuttleWeapon> refused = hit(b.get());
        EXPECT_FALSE(inLevel(refused.get())) << "used up";
    }
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 3);
    EXPECT_EQ(b->getCharacterHealth(), 110);

    runSeconds(4);
    ASSERT_EQ(b->getCharacterState(), kStateTravelling);
    // Four more hits take 120 from 110, giving -10. Health below zero does not count as dead here;
    // the next hit makes the kill.
    hitTimes(b.get(), 4);
    EXPECT_EQ(b->getCharacterHealth(), -10) << "seven hits: not yet dead";
    EXPECT_NE(b->getCharacterState(), kStateDead);
    hit(b.get());
    EXPECT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(score(), 300);
    EXPECT_EQ(powerUps().size(), 1u) << "the drop rule";
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
}

TEST_F(BrainstormTest, BetweenBeamsAnEndedAttackPoseLeavesItVulnerableAndAKillThenStopsTheBeams)
{
    const eng::RefPtr<Brainstorm> b = brainstorm();
    runSteps(1);
    // The short pose must be in place before the attack starts. It ends after 0.25 s, well before
    // the second beam is due at one second.
    b->setAttackAnim(animationLasting(0.25f, "Brainstorm-Attack-1.png").get());
    ASSERT_GT(stepsUntilAttack(b.get(), 60 * 5), 0);
    const eng::Vec2 at = b->getPosition();
    runSeconds(0.3);
    EXPECT_EQ(b->getCharacterState(), kStateTravelling) << "nothing ran any more";
    EXPECT_TRUE(b->isVulnerable());
    EXPECT_NE(b->getPosition(), at);

    int hits = 0;
    // The limit of eight keeps a failing kill from looping forever. The kill must also come before
    // the second beam is due, or the final sound count would exceed one.
    while (b->getCharacterState() != kStateDead && hits < 8) {
        hit(b.get());
        ++hits;
    }
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(hits, 8);
    // Five seconds outlast the three beams still due when the enemy died, so one left scheduled
    // would be heard.
    runSeconds(5);
    EXPECT_EQ(playCount("SFX_BRAINSTORM_WEAPON_A"), 1) << "no beam after the kill";
    EXPECT_FALSE(inLevel(b.get()));
}

} // namespace
