/*
 * Configures a large rock by handing SpinningRock its constant numbers; all behaviour is
 * inherited.
 */
#include "enemies/Asteroid.h"

namespace {

constexpr RockNumbers kAsteroid{kObjectTypeAsteroid, 200, 25, 300, "asteroid"};

} // namespace

Asteroid::Asteroid() : SpinningRock(kAsteroid) {}

eng::RefPtr<Asteroid> Asteroid::create() { return eng::createWithInit<Asteroid>(); }
