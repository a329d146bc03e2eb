// The fight every boss shares, on the bosses of areas 1 and 2: the hidden
// wait and the boss track, the descent, the gauge, the hit test, death and
// removal.
#include "BossWorld.h"

#include "bosses/BossFight.h"
#include "bosses/Insectidroid.h"
#include "bosses/Mastermind.h"

namespace {

// insectidroid() gives a boss at the very start of its entry, still hidden. fightingInsectidroid()
// gives one that is already travelling with a full gauge, for the tests that need hits to count.
class BossFightTest : public BossWorld {
  protected:
    eng::RefPtr<Insectidroid> insectidroid() { return boss<Insectidroid>("Insectidroid-Travel1.png", 10100); }
    eng::RefPtr<Insectidroid> fightingInsectidroid()
    {
        return fightingBoss<Insectidroid>("Insectidroid-Travel1.png", 10100);
    }
};

TEST_F(BossFightTest, WaitsHiddenWhileTheBossTrackReplacesTheLevelMusic)
{
    const eng::RefPtr<Insectidroid> b = insectidroid();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getCharacterState(), kStateSpawning);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getDamagePower(), 25);
    EXPECT_EQ(b->getCharacterScoreValue(), 10000);
    EXPECT_EQ(b->getGameObjectTypeValue(), kObjectTypeInsectidroid);

    // At 60 steps a second 0.6 s is 36 steps: silent after 35, playing after one more.
    runSteps(35);
    EXPECT_EQ(musicPlays("bgm_mini_boss"), 0);
    runSteps(1);
    EXPECT_EQ(musicPlays("bgm_mini_boss"), 1) << "0.6 s after the entry";
    // 36 steps have gone by, so this stops one step short of kHiddenSteps and the next step must
    // show the boss.
    runSteps(kHiddenSteps - 37);
    EXPECT_FALSE(b->isVisible());
    runSteps(1);
    EXPECT_TRUE(b->isVisible()) << "15 s after the entry";
    EXPECT_EQ(musicPlays("bgm_mini_boss"), 1);
}

TEST_F(BossFightTest, DescendsFromAboveTheTopEdgeToTheCentreOfRowOneAtFifteenPointsASecond)
{
    const eng::RefPtr<Insectidroid> b = insectidroid();
    runSteps(kHiddenSteps);
    const eng::Vec2 start{float(int(screen.width)) / 2, float(int(screen.height)) + 32};
    EXPECT_EQ(b->getPosition(), start);
    EXPECT_EQ(b->getZOrder(), 20);
    // The expected grid is worked out afresh from the screen and the boss's size, then compared
    // with the one the boss holds.
    const BossWaypoints grid = BossWaypoints::compute(screen, b->boundingBox().size);
    const eng::Vec2 arrival = grid.at({1, 2});
    EXPECT_EQ(b->getWaypoints().at({1, 2}), arrival);
    // Distance over 15 points a second gives seconds, times 60 gives steps, with a started step
    // counted whole: 30 points take 2 s, or 120 steps.
    const int descentSteps = int(std::ceil(start.distance(arrival) / 15 * 60));
    // The descent has to end before the attack loop starts, or the state checked at the end would
    // no longer be spawning.
    ASSERT_LT(descentSteps, kActivateSteps);
    runSteps(descentSteps - 2);
    EXPECT_GT(b->getPosition().y, arrival.y);
    runSteps(2);
    EXPECT_EQ(b->getPosition(), arrival);
    EXPECT_EQ(b->getCharacterState(), kStateSpawning) << "still arriving until the attack loop starts";
}

TEST_F(BossFightTest, TheGaugeFillsInStepsOfFiveAndStopsAtAHundred)
{
    insectidroid();
    runSteps(kHiddenSteps + kGaugeSteps - 1);
    EXPECT_FALSE(GameManager::sharedGameManager()->getShowBossLife());
    EXPECT_EQ(playCount("SFX_BOSS_LIFE"), 0);
    runSteps(1);
    EXPECT_TRUE(GameManager::sharedGameManager()->getShowBossLife());
    EXPECT_EQ(playCount("SFX_BOSS_LIFE"), 1);
    // Starts with the value shown when the gauge appears, so the comparison below also proves that
    // the first value is 5.
    std::vector<int> seen{bossLife()};
    // Looks after every step but notes only changes. The 200 steps run on past the full gauge, so
    // a value above 100 or a drop back would add an entry and fail the comparison.
    for (int i = 0; i < 200; ++i) {
        runSteps(1);
        if (bossLife() != seen.back()) seen.push_back(bossLife());
    }
    std::vector<int> expected;
    for (int life = 5; life <= 100; life += 5)
        expected.push_back(life);
    EXPECT_EQ(seen, expected);
}

TEST_F(BossFightTest, ABossStillDescendingLetsShotsFlyOn)
{
    const eng::RefPtr<Insectidroid> b = insectidroid();
    // Arrived, the gauge full, but the attack loop not yet started.
    runSteps(kHiddenSteps + kGaugeSteps + 100);
    // Both conditions matter: with a full gauge and the boss still spawning, it can only be the
    // state that lets the shots through.
    ASSERT_EQ(bossLife(), 100);
    ASSERT_EQ(b->getCharacterState(), kStateSpawning);
    bool anyTouched = false;
    std::vector<eng::RefPtr<ShuttleWeapon>> fired;
    for (int i = 0; i < 8; ++i) {
        fired.push_back(shotAt(b->getPosition()));
        // Measured before the step, while the shot is still where it was placed.
        anyTouched = anyTouched || touching(b.get(), fired.back().get());
        runSteps(1);
    }
    // Shots that missed would survive as well, so the test means nothing unless at least one
    // overlapped the boss.
    ASSERT_TRUE(anyTouched) << "the shots did lie on the boss";
    for (const eng::RefPtr<ShuttleWeapon>& shot : fired)
        EXPECT_TRUE(inLevel(shot.get()));
    EXPECT_EQ(bossLife(), 100);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 0);
    const eng::Vec2 at = fired.back()->getPosition();
    runSteps(2);
    EXPECT_NE(fired.back()->getPosition(), at) << "and flies on";
}

TEST_F(BossFightTest, AfterTheFirstDamagingHitTheBossStaysTakingDamage)
{
    const eng::RefPtr<Insectidroid> b = fightingInsectidroid();
    ASSERT_EQ(b->getCharacterState(), kStateTravelling);
    ASSERT_EQ(bossLife(), 100);
    EXPECT_TRUE(strike(b.get())) << "the shot is used up";
    EXPECT_EQ(bossLife(), 98);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 1);
    // Long enough to show that the state does not fall back to travelling by itself.
    runSeconds(5);
    EXPECT_EQ(b->getCharacterState(), kStateTakingDamage);
}

struct ZoneCase {
    const char* name;
    eng::Vec2 offset;        // from the boss's centre
    const char* deniedSound; // null: the hit damages
};

TEST_F(BossFightTest, HitZonesDenyOrDamage)
{
    const ZoneCase insectidroidCases[] = {
        {"head strip", {0, 24}, "SFX_WEAPON_DENIED_FIRE"},
        {"body", {0, 0}, nullptr},
        {"below", {0, -16}, nullptr},
    };
    const ZoneCase mastermindCases[] = {
        {"dome", {0, 25}, "SFX_WEAPON_DENIED_FIRE"},
        {"rim", {0, 12}, "SFX_WEAPON_DENIED"},
        {"body", {0, -12}, nullptr},
    };
    // Sets the gauge to 60 for each case so that earlier hits do not carry over, and compares the
    // denied sound with its count before the strike. A denied hit leaves 60, a damaging one takes
    // 2 and leaves 58.
    const auto check = [&](GameCharacter* b, const ZoneCase& c) {
        SCOPED_TRACE(c.name);
        setBossLife(60);
        const int denied = c.deniedSound ? playCount(c.deniedSound) : 0;
        EXPECT_TRUE(strike(b, c.offset)) << "denied or not, the shot is used up";
        if (c.deniedSound) {
            EXPECT_EQ(playCount(c.deniedSound), denied + 1);
            EXPECT_EQ(bossLife(), 60);
        } else {
            EXPECT_EQ(bossLife(), 58);
        }
    };
    const eng::RefPtr<Insectidroid> insect = fightingInsectidroid();
    for (const ZoneCase& c : insectidroidCases)
        check(insect.get(), c);
    // Runs the fixture's own hooks in the middle of the test, so that Mastermind does not meet the
    // Insectidroid in the same level.
    TearDown();
    SetUp();
    const eng::RefPtr<Mastermind> master = fightingBoss<Mastermind>("Mastermind-Travel1.png", 10200);
    for (const ZoneCase& c : mastermindCases)
        check(master.get(), c);
}

TEST_F(BossFightTest, FiftyDamagingHitsEmptyAFullGaugeAndTheFiftiethKills)
{
    const eng::RefPtr<Insectidroid> b = fightingInsectidroid();
    ASSERT_EQ(bossLife(), 100);
    // Each hit takes 2, so 49 hits bring 100 down to 2 and the boss must still be alive.
    strikeTimes(b.get(), 49);
    EXPECT_EQ(bossLife(), 2);
    EXPECT_NE(b->getCharacterState(), kStateDead);
    strike(b.get());
    EXPECT_EQ(bossLife(), 0);
    EXPECT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(playCount("SFX_BOSS_DEAD"), 1);
    // The killing hit plays the damage sound too, hence 50 and not 49.
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 50);
}

TEST_F(BossFightTest, TheScoreRisesOnceEvenWhenShotsHitTheDyingBoss)
{
    const eng::RefPtr<Insectidroid> b = fightingInsectidroid();
    // Five thousand million is more than 32 bits can hold, so the sum below comes out right only
    // if the score is kept wider than that.
    GameManager::sharedGameManager()->setCurrentScore(5'000'000'000LL);
    // One hit's worth of life, so the next strike kills.
    setBossLife(2);
    ASSERT_TRUE(strike(b.get()));
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(score(), 5'000'010'000LL);
    EXPECT_EQ(pointsPictures().size(), 1u);
    bool anyTouched = false;
    std::vector<eng::RefPtr<ShuttleWeapon>> late;
    for (int i = 0; i < 6; ++i) {
        late.push_back(shotAt(b->getPosition()));
        anyTouched = anyTouched || touching(b.get(), late.back().get());
        runSteps(1);
    }
    ASSERT_TRUE(anyTouched);
    EXPECT_EQ(score(), 5'000'010'000LL);
    EXPECT_EQ(playCount("SFX_BOSS_DEAD"), 1);
    // The one play belongs to the killing shot; the six late ones add none.
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 1);
    for (const eng::RefPtr<ShuttleWeapon>& shot : late)
        EXPECT_TRUE(inLevel(shot.get())) << "a dead boss leaves shots alone";
    EXPECT_TRUE(powerUps().empty()) << "bosses drop nothing";
}

struct RemovalCase {
    const char* name;
    float deathSeconds; // 0: the boss's own death animation
    int removedAfterSteps;
};

// Kills the boss with death animations shorter and longer than the removal delay. The own one
// lasts 14 * 0.12 = 1.68 s, or 100.8 steps, rounded to 101; the 10 s one is cut off at 4 s, or 240
// steps.
TEST_F(BossFightTest, RemovedWhenTheDeathAnimationEndsOrAtTheRemovalDelayWhicheverComesFirst)
{
    // The own animation: 14 frames of 0.12 s; Insectidroid's delay is 4 s.
    const RemovalCase cases[] = {
        {"own animation", 0, int(std::lround(14 * 0.12 * 60))},
        {"short animation", 1.0f, 60},
        {"long animation", 10.0f, 240},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp before the first case, so each round tears down
        // first and then builds a new level.
        TearDown();
        SetUp();
        const eng::RefPtr<Insectidroid> b = fightingInsectidroid();
        if (c.deathSeconds > 0) b->setDeathAnim(animationLasting(c.deathSeconds, "Boss-Explosion-1.png").get());
        setBossLife(2);
        ASSERT_TRUE(strike(b.get()));
        ASSERT_EQ(b->getCharacterState(), kStateDead);
        // Checks two steps before the expected removal and again one step after it, which leaves a
        // little room for rounding.
        runSteps(c.removedAfterSteps - 2);
        EXPECT_TRUE(inLevel(b.get()));
        runSteps(3);
        EXPECT_FALSE(inLevel(b.get()));
        EXPECT_FALSE(b->isVisible());
    }
}

TEST_F(BossFightTest, MastermindIsRemovedTwoSecondsAfterDeathAtTheLatest)
{
    const eng::RefPtr<Mastermind> b = fightingBoss<Mastermind>("Mastermind-Travel1.png", 10200);
    // Far longer than 2 s, so that the delay and not the end of the animation removes the boss.
    b->setDeathAnim(animationLasting(10, "Boss-Explosion-1.png").get());
    setBossLife(2);
    ASSERT_TRUE(strike(b.get()));
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    runSteps(118);
    EXPECT_TRUE(inLevel(b.get()));
    runSteps(3);
    EXPECT_FALSE(inLevel(b.get()));
}

TEST_F(BossFightTest, TheDeadBossFiresNoMore)
{
    const eng::RefPtr<Insectidroid> b = fightingInsectidroid();
    // Keeps the dead boss in the level for the whole second watched below; with a short animation
    // its removal alone could explain the silence.
    b->setDeathAnim(animationLasting(10, "Boss-Explosion-1.png").get());
    setBossLife(2);
    ASSERT_TRUE(strike(b.get()));
    // Clears the shots fired while it was alive, so that whatever is found at the end was fired
    // after death.
    for (eng::Node* shot : tagged(10110, 10120))
        shot->removeFromParent();
    // Starts both weapons directly, so the refusal has to come from the boss itself and not from
    // an attack loop that has stopped.
    b->startWeaponA();
    b->startWeaponB();
    runSeconds(1);
    EXPECT_TRUE(tagged(10110, 10120).empty());
}

} // namespace
