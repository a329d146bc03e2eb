#include "bosses/KillMill.h"

#include "bosses/BossFight.h"
#include "bosses/BossLoop.h"
#include "bosses/BossMinion.h"
#include "bosses/CoreHitZone.h"
#include "enemies/Glider.h"
#include "enemies/KillDrill.h"

namespace {

constexpr float kFirstLegSpeed = 50;
constexpr float kLegSpeed = 100;

// Seconds from one step of the wave chain to the next.
constexpr float kPairGap = 0.5f;
constexpr float kRaiseGap = 2.0f;

const MinionKind kGlider{&GameCharacter::make<Glider>, "Glider-1.png", 11100};
const MinionKind kKillDrill{&GameCharacter::make<KillDrill>, "KillDrill-Travel-1.png", 11300};

constexpr int kFromBody = 6; // a Glider that starts where it is put
constexpr int kCentred = 50;
constexpr eng::Vec2 kPairOffsets[] = {{-12, 10}, {12, 10}};

} // namespace

eng::RefPtr<KillMill> KillMill::create() { return eng::createWithInit<KillMill>(); }

HitZone KillMill::hitZone() { return CoreHitZone::judge; }

// The loop opens each pass with the wave chain, then flies eight legs with a
// pause after each, back to the arrival point.
// The loop opens each pass with the wave chain, then flies eight legs with a
// pause after each, back to the arrival point.
void KillMill::attackAnimation()
{
    BossLoopBuilder loop(waypoints, profile().arrival);
    loop.call(this, &KillMill::spawnGliders).wait(2.0f);
    loop.leg({2, 1}, kFirstLegSpeed).wait(1.0f);
    loop.leg({2, 3}, kLegSpeed).wait(1.0f);
    loop.leg({3, 2}, kLegSpeed).wait(1.0f);
    loop.leg({0, 0}, kLegSpeed).wait(1.0f);
    loop.leg({0, 4}, kLegSpeed).wait(1.0f);
    loop.leg({3, 4}, kLegSpeed).wait(1.0f);
    loop.leg({3, 0}, kLegSpeed).wait(1.0f);
    loop.leg({1, 2}, kLegSpeed).wait(0.5f);
    setTravelSequence(loop.build(travelAnim.get()).get());
    changeState(kStateTravelling);
}

const BossProfile& KillMill::profile() const { return *findBossProfile(kObjectTypeKillMill); }

void KillMill::launchPair()
{
    GameManager::sharedGameManager()->playSoundEffect("SFX_TAKE_OFF");
    for (const eng::Vec2 offset : kPairOffsets)
        BossMinion::launch(*this, minionCount, kGlider, {kFromBody, kCentred, getPosition() + offset});
}

void KillMill::launchFromEdge(const MinionKind& kind, int positionTag, int offsetTag)
{
    BossMinion::launch(*this, minionCount, kind, {positionTag, offsetTag, std::nullopt});
}

void KillMill::spawnGliders()
{
    launchPair();
    schedule(&KillMill::spawnGliders2, kPairGap);
}

void KillMill::spawnGliders2(float dt)
{
    (void)dt;
    unschedule(&KillMill::spawnGliders2);
    launchPair();
    schedule(&KillMill::spawnGliders3, kPairGap);
}

void KillMill::spawnGliders3(float dt)
{
    (void)dt;
    unschedule(&KillMill::spawnGliders3);
    launchPair();
    schedule(&KillMill::raiseGliders, kRaiseGap);
}

void KillMill::raiseGliders(float dt)
{
    (void)dt;
    unschedule(&KillMill::raiseGliders);
    launchFromEdge(kGlider, 2, 20);
    launchFromEdge(kGlider, 2, 80);
    schedule(&KillMill::raiseGliders2, kRaiseGap);
}

void KillMill::raiseGliders2(float dt)
{
    (void)dt;
    unschedule(&KillMill::raiseGliders2);
    launchFromEdge(kGlider, 2, 40);
    launchFromEdge(kGlider, 2, 60);
    schedule(&KillMill::raiseGliders3, kRaiseGap);
}

void KillMill::raiseGliders3(float dt)
{
    (void)dt;
    unschedule(&KillMill::raiseGliders3);
    launchFromEdge(kGlider, 3, 30);
    launchFromEdge(kGlider, 4, 70);
    launchFromEdge(kKillDrill, 1, 50);
}
