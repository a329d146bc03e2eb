/*
 * Configures a StraightShooter from one constant table.
 */
#include "enemies/Bones.h"

namespace {

// With a pair every 2 s, a second shot at 1.5 s leaves 0.5 s before the next pair.
const StraightShooterNumbers kBones{
    .kind = kObjectTypeBones,
    .health = 120,
    .damagePower = 20,
    .scoreValue = 500,
    .pixelSpeed = 30,
    .animationList = "bones",
    .secondShotSeconds = 1.5f,
    .launchAhead = 19,
    .shot = {12410, 3.0f, "SFX_BONES_WEAPON_A"},
};

} // namespace

Bones::Bones() : StraightShooter(kBones) {}

eng::RefPtr<Bones> Bones::create() { return eng::createWithInit<Bones>(); }

bool Bones::init() { return initShooter(); }
