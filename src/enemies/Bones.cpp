/*
 * Sets up the shared straight shooter with numbers that put 1.5 s between its two shots.
 */
#include "enemies/Bones.h"

namespace {

const StraightShooterNumbers kBones{
    .secondShotSeconds = 1.5f,
    .launchAhead = 19,
    .shot = {12410, "SFX_BONES_WEAPON_A"},
};

} // namespace

Bones::Bones() : StraightShooter(findEnemyProfile(kObjectTypeBones), kBones) {}

eng::RefPtr<Bones> Bones::create() { return eng::createWithInit<Bones>(); }
