#include "enemies/Scout.h"

#include "enemies/BubbleBug.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"
#include "render/SpriteFrameCache.h"

namespace {

constexpr float kSpeed = 20; // points per second
constexpr int kBubbleBugZOrder = 10;

} // namespace

eng::RefPtr<Scout> Scout::create() { return eng::createWithInit<Scout>(); }

bool Scout::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeScout);
    setCharacterHealth(100);
    setDamagePower(20);
    setCharacterScoreValue(150);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void Scout::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "scout"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "scout"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "scout"));
}

void Scout::placeOnScreen()
{
    exitPoint = EnemyPlacement::placeStraight(*this, getPositionTag(), getOffsetTag(), screenSize);
}

void Scout::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateTakingDamage:
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim);
        break;
    case kStateTravelling: {
        setVisible(true);
        eng::RefPtr<eng::FiniteTimeAction> anim = EnemyPlacement::playOnce(travelAnim);
        runAction(EnemyPlacement::straightMove(getPosition(), exitPoint, kSpeed, anim));
        break;
    }
    case kStateDead:
        EnemyDeath::beginDeath(*this, "SFX_EXPLOSION_1");
        EnemyDeath::addScore(getCharacterScoreValue());
        EnemyDeath::showPoints(*this, getCharacterScoreValue(), getPosition());
        releaseBubbleBug();
        schedule(&Scout::remove, EnemyDeath::kRemovalDelay);
        EnemyDeath::runDeathAnimation(*this, deathAnim);
        break;
    default:
        break;
    }
}

void Scout::releaseBubbleBug()
{
    eng::Node* level = getParent();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("BubbleBug-1.png");
    if (!level || !frame) return;
    eng::RefPtr<BubbleBug> bug = BubbleBug::create();
    if (!bug) return;
    bug->setTexture(frame->getTexture());
    bug->setDisplayFrame(frame);
    bug->setPositionTag(getPositionTag());
    bug->setPosition(getPosition());
    bug->setCharacterHealth(BubbleBug::kReleasedHealth);
    bug->changeState(kStateSpawning);
    level->addChild(bug, kBubbleBugZOrder, BubbleBug::kReleasedTag);
}

void Scout::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    EnemyHits::testHits(*this, objects, EnemyHits::takeDoubleDamage);
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size Scout::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Scout::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Scout::remove(float dt)
{
    (void)dt;
    unschedule(&Scout::remove);
    EnemyHits::removeFromLevel(*this);
}
