/*
 * Configures a StraightShooter from one constant table and adds no behaviour.
 */
#include "enemies/Brainchild.h"

namespace {

// With a pair every 2 s, a second shot at 0.25 s leaves a pause of 1.75 s.
const StraightShooterNumbers kBrainchild{
    .kind = kObjectTypeBrainchild,
    .health = 120,
    .damagePower = 20,
    .scoreValue = 500,
    .pixelSpeed = 30,
    .animationList = "brainchild",
    .secondShotSeconds = 0.25f,
    .launchAhead = 7,
    .shot = {11710, 6.0f, "SFX_MASTERMIND_WEAPON_A"},
};

} // namespace

Brainchild::Brainchild() : StraightShooter(kBrainchild) {}

eng::RefPtr<Brainchild> Brainchild::create() { return eng::createWithInit<Brainchild>(); }

bool Brainchild::init() { return initShooter(); }
