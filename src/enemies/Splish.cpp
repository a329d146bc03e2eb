#include "enemies/Splish.h"

#include "enemies/EnemyPlacement.h"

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
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), travelAnim.get()).get());
    // Half the box plus 10 points beyond every edge.
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, {{{}, {}, {}, {}}});
}
