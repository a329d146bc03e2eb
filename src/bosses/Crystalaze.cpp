#include "bosses/Crystalaze.h"

#include "bosses/BossFight.h"
#include "bosses/BossLoop.h"
#include "bosses/BossMinion.h"
#include "bosses/BossVolley.h"
#include "bosses/CoreHitZone.h"
#include "enemies/EnemyStates.h"
#include "enemies/Shard.h"
#include "level/ObjectFactory.h"

namespace {

const BossProfile& profile() { return *findBossProfile(kObjectTypeCrystalaze); }

constexpr float kWeaponAInterval = 1.0f;
constexpr float kFirstLegSpeed = 50;
constexpr float kLegSpeed = 100;
constexpr float kBurst = 2.0f;
constexpr float kPause = 0.5f;

// The pair crosses below the boss: the left shot flies down to the right,
// the right one down to the left.
constexpr BossVolley kLeftShot{10510, 180, 2, 9};
constexpr eng::Vec2 kLeftOffset[] = {{-44, -30}};
constexpr BossVolley kRightShot{10520, 180, 2, 9};
constexpr eng::Vec2 kRightOffset[] = {{44, -30}};

const MinionKind kShard{&ObjectFactory::make<Shard>, "Shard-Travel-1.png", 12100};
const MinionEntry kShardEntry{1, 50, std::nullopt};

} // namespace

eng::RefPtr<Crystalaze> Crystalaze::create() { return eng::createWithInit<Crystalaze>(); }

bool Crystalaze::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    BossFight::applyProfile(*this, profile());
    minionCount = 0;
    initAnimations();
    return true;
}

void Crystalaze::initAnimations()
{
    const char* list = profile().animationList;
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list));
}

void Crystalaze::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        BossFight::waitHidden(*this, profile());
        break;
    case kStateTakingDamage:
        if (eng::RefPtr<eng::FiniteTimeAction> hit = BossFight::takeHit(hitAnim)) runAction(hit);
        break;
    case kStateTravelling:
        if (travelSequence) runAction(travelSequence);
        break;
    case kStateDead:
        BossFight::die(*this, profile(), deathAnim);
        break;
    default:
        break;
    }
}

void Crystalaze::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    BossFight::step(*this, objects, CoreHitZone::judge);
}

void Crystalaze::bossMusic(float dt)
{
    (void)dt;
    unschedule(&Crystalaze::bossMusic);
    BossFight::playMusic(profile());
}

void Crystalaze::moveInRange(float dt)
{
    (void)dt;
    BossFight::moveInRange(*this, profile(), waypoints, travelAnim);
}

void Crystalaze::showBossLife(float dt)
{
    (void)dt;
    BossFight::showGauge(*this);
}

void Crystalaze::updateBossLife(float dt)
{
    (void)dt;
    BossFight::fillGauge(*this);
}

void Crystalaze::activate(float dt)
{
    (void)dt;
    unschedule(&Crystalaze::activate);
    attackAnimation();
}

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
    setTravelSequence(loop.build(travelAnim).get());
    changeState(kStateTravelling);
}

void Crystalaze::remove(float dt)
{
    (void)dt;
    BossFight::remove(*this);
}

void Crystalaze::updateCordsForSprite() { waypoints = BossWaypoints::compute(screenSize, boundingBox().size); }

void Crystalaze::startWeaponA() { schedule(&Crystalaze::weaponA, kWeaponAInterval); }
void Crystalaze::stopWeaponA() { unschedule(&Crystalaze::weaponA); }

void Crystalaze::weaponA(float dt)
{
    (void)dt;
    fireVolley(*this, kLeftShot, kLeftOffset);
    fireVolley(*this, kRightShot, kRightOffset);
}

void Crystalaze::spawnShard() { BossMinion::launch(*this, minionCount, kShard, kShardEntry); }
