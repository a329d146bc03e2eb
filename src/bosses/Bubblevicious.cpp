#include "bosses/Bubblevicious.h"

#include "bosses/BossFight.h"
#include "bosses/BossWave.h"
#include "bosses/FreezableAnimate.h"
#include "bosses/OpeningLoop.h"
#include "enemies/EnemyStates.h"
#include "enemies/Shard.h"
#include "enemies/Splish.h"
#include "level/ObjectFactory.h"

namespace {

const BossProfile& profile() { return *findBossProfile(kObjectTypeBubblevicious); }

constexpr unsigned kTravelLoops = 2; // the travel animation plays twice over along each leg
constexpr unsigned kOpeningLoops = 1;
constexpr unsigned kFrozen = 0; // a playing opening holds its frame

const MinionKind kSplish{&ObjectFactory::make<Splish>, "Splish-Travel-1.png", 12300};
const MinionKind kShard{&ObjectFactory::make<Shard>, "Shard-Travel-1.png", 12100};

const WaveMinion kBurst1[] = {{&kSplish, 2, 20}, {&kSplish, 1, 50}, {&kSplish, 2, 80}};
const WaveMinion kBurst2[] = {{&kSplish, 1, 40}, {&kSplish, 1, 60}};
const WaveMinion kBurst3[] = {{&kSplish, 3, 30}, {&kSplish, 4, 70}, {&kShard, 1, 50}};

constexpr std::array<Waypoint, 8> kTour{{{2, 1}, {2, 3}, {3, 2}, {0, 0}, {0, 4}, {3, 4}, {3, 0}, {1, 2}}};

} // namespace

eng::RefPtr<Bubblevicious> Bubblevicious::create() { return eng::createWithInit<Bubblevicious>(); }

bool Bubblevicious::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    BossFight::applyProfile(*this, profile());
    minionCount = 0;
    vulnerable = false;
    initAnimations();
    return true;
}

void Bubblevicious::initAnimations()
{
    const char* list = profile().animationList;
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list));
    setArmAnim(loadPlistForAnimationWithName("armAnim", list));
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", list));
}

void Bubblevicious::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        BossFight::waitHidden(*this, profile());
        break;
    case kStateTakingDamage: {
        eng::RefPtr<eng::FiniteTimeAction> hit = BossFight::takeHit(hitAnim);
        if (disarmAnim) disarmAnim->setLoops(kFrozen);
        if (hit) runAction(hit);
        break;
    }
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

void Bubblevicious::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    BossFight::step(*this, objects, [this](const GameCharacter&, const GameCharacter&) {
        return vulnerable ? HitVerdict{} : HitVerdict{false, "SFX_WEAPON_DENIED"};
    });
}

void Bubblevicious::bossMusic(float dt)
{
    (void)dt;
    unschedule(&Bubblevicious::bossMusic);
    BossFight::playMusic(profile());
}

void Bubblevicious::moveInRange(float dt)
{
    (void)dt;
    if (travelAnim) travelAnim->setLoops(kTravelLoops);
    BossFight::moveInRange(*this, profile(), waypoints, travelAnim);
}

void Bubblevicious::showBossLife(float dt)
{
    (void)dt;
    BossFight::showGauge(*this);
}

void Bubblevicious::updateBossLife(float dt)
{
    (void)dt;
    BossFight::fillGauge(*this);
}

void Bubblevicious::activate(float dt)
{
    (void)dt;
    unschedule(&Bubblevicious::activate);
    if (travelAnim) travelAnim->setLoops(kTravelLoops);
    if (disarmAnim) disarmAnim->setLoops(kOpeningLoops);
    eng::RefPtr<FreezableAnimate> opening = FreezableAnimate::create(disarmAnim);
    eng::RefPtr<FreezableAnimate> closing = FreezableAnimate::create(armAnim);
    setTravelSequence(openingLoop(*this, waypoints, {kTour, opening.get(), closing.get(), travelAnim, nullptr}).get());
    changeState(kStateTravelling);
}

void Bubblevicious::remove(float dt)
{
    (void)dt;
    BossFight::remove(*this);
}

void Bubblevicious::updateCordsForSprite() { waypoints = BossWaypoints::compute(screenSize, boundingBox().size); }

void Bubblevicious::toggleVulnerable()
{
    if (!OpeningLoop::toggle(*this, vulnerable)) return;
    if (armAnim) armAnim->setLoops(kOpeningLoops);
    if (disarmAnim) disarmAnim->setLoops(kOpeningLoops);
}

void Bubblevicious::toggleDelay(float dt)
{
    (void)dt;
    OpeningLoop::open(*this, vulnerable);
}

void Bubblevicious::raiseSplishes()
{
    BossWave::raise(*this, minionCount, kBurst1);
    schedule(&Bubblevicious::raiseSplishes2, BossWave::kBurstInterval);
}

void Bubblevicious::raiseSplishes2(float dt)
{
    (void)dt;
    unschedule(&Bubblevicious::raiseSplishes2);
    BossWave::raise(*this, minionCount, kBurst2);
    schedule(&Bubblevicious::raiseSplishes3, BossWave::kBurstInterval);
}

void Bubblevicious::raiseSplishes3(float dt)
{
    (void)dt;
    unschedule(&Bubblevicious::raiseSplishes3);
    BossWave::raise(*this, minionCount, kBurst3);
}
