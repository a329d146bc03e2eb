/*
 * Ties the shared spinning rock behaviour to the large rock's profile row.
 */
#include "enemies/Asteroid.h"

Asteroid::Asteroid() : SpinningRock(findEnemyProfile(kObjectTypeAsteroid)) {}

eng::RefPtr<Asteroid> Asteroid::create() { return eng::createWithInit<Asteroid>(); }
