/*
 * Ties the shared spinning rock behaviour to the small rock's profile row.
 */
#include "enemies/AsteroidSmall.h"

AsteroidSmall::AsteroidSmall() : SpinningRock(findEnemyProfile(kObjectTypeAsteroidSmall)) {}

eng::RefPtr<AsteroidSmall> AsteroidSmall::create() { return eng::createWithInit<AsteroidSmall>(); }
