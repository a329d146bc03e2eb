/*
 * Sets up the shared straight shooter with a gap of only 0.25 s, so its two shots leave close
 * together.
 */
#include "enemies/Brainchild.h"

namespace {

const StraightShooterNumbers kBrainchild{
    .secondShotSeconds = 0.25f,
    .launchAhead = 7,
    .shot = {11710, "SFX_MASTERMIND_WEAPON_A"},
};

} // namespace

Brainchild::Brainchild() : StraightShooter(findEnemyProfile(kObjectTypeBrainchild), kBrainchild) {}

eng::RefPtr<Brainchild> Brainchild::create() { return eng::createWithInit<Brainchild>(); }
