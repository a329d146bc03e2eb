/*
 * Gives the enemy its zigzag route first and its starting point second, both chosen by the same
 * position tag so that they agree.
 */
#include "enemies/Splish.h"

#include "enemies/EnemyPlacement.h"

eng::RefPtr<Splish> Splish::create() { return eng::createWithInit<Splish>(); }

Splish::Splish() : Enemy(findEnemyProfile(kObjectTypeSplish)) {}

void Splish::placeOnScreen()
{
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), animationAlongMove()).get());
    // Half the box plus 10 points beyond every edge.
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, {{{}, {}, {}, {}}});
}
