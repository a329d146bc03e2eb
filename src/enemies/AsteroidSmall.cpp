/*
 * Configures a small rock by handing SpinningRock its own constant numbers; everything else is
 * inherited.
 */
#include "enemies/AsteroidSmall.h"

namespace {

constexpr RockNumbers kAsteroidSmall{kObjectTypeAsteroidSmall, 75, 10, 100, "asteroidsmall"};

} // namespace

AsteroidSmall::AsteroidSmall() : SpinningRock(kAsteroidSmall) {}

eng::RefPtr<AsteroidSmall> AsteroidSmall::create() { return eng::createWithInit<AsteroidSmall>(); }
