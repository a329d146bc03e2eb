#include "bosses/Crystalaze.h"

#include "bosses/BossFight.h"
#include "bosses/BossLoop.h"
#include "bosses/BossMinion.h"
#include "bosses/BossVolley.h"
#include "bosses/CoreHitZone.h"
#include "enemies/Shard.h"

namespace {

constexpr float kWeaponAInterval = 1.0f;
constexpr float kFirstLegSpeed = 50;
constexpr float kLegSpeed = 100;
constexpr float kBurst = 2.0f;
constexpr float kPause = 0.5f;

// The pair crosses below the boss: the left shot flies down to the right,
// the right one down to the left.
constexpr BossVolley kLeftShot{10510, 180, 9};
constexpr eng::Vec2 kLeftOffset[] = {{-44, -30}};
constexpr BossVolley kRightShot{10520, 180, 9};
constexpr eng::Vec2 kRightOffset[] = {{44, -30}};

const MinionKind kShard{&GameCharacter::make<Shard>, "Shard-Travel-1.png", 12100};
const MinionEntry kShardEntry{1, 50, std::nullopt};

} // namespace

eng::RefPtr<Crystalaze> Crystalaze::create() { return eng::createWithInit<Crystalaze>(); }

HitZone Crystalaze::hitZone() { return CoreHitZone::judge; }

const BossProfile& Crystalaze::profile() const { return *findBossProfile(kObjectTypeCrystalaze); }

// The twelve legs of the first two areas' bosses with one gun, and a Shard
// dropped after leg 1 and on arrival at the end of leg 10.
void Crystalaze::attackAnimation()
{
    BossLoopBuilder loop(waypoints, profile().arrival);
    const auto burst = [&]() {
        loop.call(this, &Crystalaze::startWeaponA).wait(kBurst).call(this, &Crystalaze::stopWeaponA);
    };
    loop.leg({0, 1}, kFirstLegSpeed);
    burst();
    loop.call(this, &Crystalaze::spawnShard);
    loop.leg({2, 2}, kLegSpeed);
    loop.leg({0, 3}, kLegSpeed);
    burst();
    loop.leg({3, 4}, kLegSpeed).wait(kPause).call(this, &Crystalaze::startWeaponA);
    loop.leg({3, 0}, kLegSpeed).wait(kPause).call(this, &Crystalaze::stopWeaponA);
    loop.leg({2, 1}, kLegSpeed);
    burst();
    loop.leg({2, 3}, kLegSpeed);
    burst();
    loop.leg({0, 2}, kLegSpeed);
    burst();
    loop.leg({3, 2}, kLegSpeed).wait(kPause);
    loop.leg({0, 0}, kLegSpeed).call(this, &Crystalaze::spawnShard);
    burst();
    loop.leg({0, 4}, kLegSpeed).wait(kBurst);
    loop.leg({1, 2}, kLegSpeed).wait(kPause);
    setTravelSequence(loop.build(travelAnim.get()).get());
    changeState(kStateTravelling);
}

void Crystalaze::startWeaponA() { schedule(&Crystalaze::weaponA, kWeaponAInterval); }
void Crystalaze::stopWeaponA() { unschedule(&Crystalaze::weaponA); }

void Crystalaze::weaponA(float dt)
{
    (void)dt;
    fireVolley(*this, kLeftShot, kLeftOffset);
    fireVolley(*this, kRightShot, kRightOffset);
}

void Crystalaze::spawnShard() { BossMinion::launch(*this, minionCount, kShard, kShardEntry); }
