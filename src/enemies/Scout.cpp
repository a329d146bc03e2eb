#include "enemies/Scout.h"

#include "enemies/BubbleBug.h"
#include "enemies/EnemyDeath.h"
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

void Scout::initAnimations() { loadStandardAnimations("scout"); }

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
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim.get());
        break;
    case kStateTravelling: {
        setVisible(true);
        eng::RefPtr<eng::FiniteTimeAction> anim = EnemyPlacement::playOnce(travelAnim.get());
        runAction(EnemyPlacement::straightMove(getPosition(), exitPoint, kSpeed, anim.get()).get());
        break;
    }
    case kStateDead:
        EnemyDeath::beginDeath(*this, "SFX_EXPLOSION_1");
        EnemyDeath::addScore(getCharacterScoreValue());
        EnemyDeath::showPoints(*this, getCharacterScoreValue(), getPosition());
        releaseBubbleBug();
        schedule(&Scout::remove, EnemyDeath::kRemovalDelay);
        EnemyDeath::runDeathAnimation(*this, deathAnim.get());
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
    level->addChild(bug.get(), kBubbleBugZOrder, BubbleBug::kReleasedTag);
}
