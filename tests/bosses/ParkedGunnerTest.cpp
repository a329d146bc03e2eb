// A player who parks below the boss's arrival point and keeps firing
// straight up must hurt every boss: each one comes back over that spot in
// its loop, and what it shows from below there must let shots reach the
// part that can be hurt (a boss whose door or core sat inside its armour
// once turned every such shot away and could not be beaten).
#include "BossWorld.h"

#include "bosses/Bubblevicious.h"
#include "bosses/Crystalaze.h"
#include "bosses/Insectidroid.h"
#include "bosses/KillMill.h"
#include "bosses/Mastermind.h"
#include "bosses/Mechganic.h"
#include "bosses/Quadac.h"
#include "bosses/ShellShock.h"

namespace {

template <class T, int Tag> struct BossCase {
    using Boss = T;
    static constexpr int kTag = Tag;
    static const char* picture();
};

using InsectidroidCase = BossCase<Insectidroid, 10100>;
using MastermindCase = BossCase<Mastermind, 10200>;
using QuadacCase = BossCase<Quadac, 10300>;
using MechganicCase = BossCase<Mechganic, 10400>;
using CrystalazeCase = BossCase<Crystalaze, 10500>;
using KillMillCase = BossCase<KillMill, 10600>;
using BubbleviciousCase = BossCase<Bubblevicious, 10700>;
using ShellShockCase = BossCase<ShellShock, 10800>;

template <> const char* InsectidroidCase::picture() { return "Insectidroid-Travel1.png"; }
template <> const char* MastermindCase::picture() { return "Mastermind-Travel1.png"; }
template <> const char* QuadacCase::picture() { return "Quadac-Travel1.png"; }
template <> const char* MechganicCase::picture() { return "Mechganic-Travel-1.png"; }
template <> const char* CrystalazeCase::picture() { return "Crystalaze-Travel-1.png"; }
template <> const char* KillMillCase::picture() { return "KillMill-Travel-1.png"; }
template <> const char* BubbleviciousCase::picture() { return "Bubblevicious-Travel-1.png"; }
template <> const char* ShellShockCase::picture() { return "ShellShock-Open-1.png"; }

template <class Case> class ParkedGunnerTest : public BossWorld {
};

using AllBosses = ::testing::Types<InsectidroidCase, MastermindCase, QuadacCase, MechganicCase, CrystalazeCase,
                                   KillMillCase, BubbleviciousCase, ShellShockCase>;
TYPED_TEST_SUITE(ParkedGunnerTest, AllBosses);

TYPED_TEST(ParkedGunnerTest, ShotsFiredStraightUpFromBelowTheArrivalPointHurtTheBoss)
{
    constexpr int kFireEvery = 6;        // steps: ten shots a second
    constexpr int kFightSteps = 40 * 60; // one pass of every loop and more
    eng::RefPtr<typename TypeParam::Boss> b =
        this->template boss<typename TypeParam::Boss>(TypeParam::picture(), TypeParam::kTag);
    ASSERT_TRUE(b);
    // Until the attack loop starts (the gauge is full by then).
    for (int i = 0; i < 30 * 60 && b->getCharacterState() == kStateSpawning; ++i)
        this->runSteps(1);
    ASSERT_NE(b->getCharacterState(), kStateSpawning);
    ASSERT_EQ(this->bossLife(), 100);
    // Parked low on the field, straight below where the boss arrived.
    const eng::Vec2 gun{b->getPosition().x, 12};
    for (int i = 0; i < kFightSteps && b->getCharacterState() != kStateDead; ++i) {
        if (i % kFireEvery == 0) this->shotAt(gun);
        this->runSteps(1);
    }
    // Ten damaging hits at the least: a boss that only a lucky shot can
    // touch does not pass.
    EXPECT_LE(this->bossLife(), 80) << "boss life after " << kFightSteps / 60 << " s of fire";
}

} // namespace
