#include "enemies/Splish.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

eng::RefPtr<Splish> Splish::create() { return eng::createWithInit<Splish>(); }

bool Splish::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeSplish);
    setCharacterHealth(100);
    setDamagePower(25);
    setCharacterScoreValue(150);
    initAnimations();
    return true;
}

void Splish::initAnimations() { loadStandardAnimations("splish"); }

void Splish::placeOnScreen()
{
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), travelAnim));
    // Half the box plus 10 points beyond every edge.
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, {{{}, {}, {}, {}}});
}

void Splish::changeState(CharacterStates newState)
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
    case kStateTravelling:
        setVisible(true);
        if (travelSequence) runAction(travelSequence);
        break;
    case kStateDead:
        dieWith("SFX_EXPLOSION_1", true);
        break;
    default:
        break;
    }
}
