/*
 * Runs a boss whose two arms are separate nodes in its parent, looked up by tag. Each step hangs
 * them on the body, while the attack loop flies the body between waypoints and switches one shared
 * shot timer on and off. The arms turn through actions of their own beside the loop, so the loop's
 * waits have to match the length of those turns. Each shot takes its arm's rotation as it is
 * fired, which is how a turning arm sweeps its fire.
 */
#include "bosses/Mechganic.h"

#include "bosses/BossFight.h"
#include "bosses/BossLoop.h"
#include "bosses/BossVolley.h"

namespace {

constexpr float kWeaponABInterval = 0.15f;

// Where each arm hangs, from the bottom left corner of the body's box.
constexpr eng::Vec2 kLeftShoulder{11, 32};
constexpr eng::Vec2 kRightShoulder{66, 32};

// A shot leaves below each shoulder, turned like its arm.
constexpr int kShotZOrder = 20;
constexpr eng::Vec2 kShotAnchor{0.5f, 1};
constexpr int kShotATag = 10410;
constexpr int kShotBTag = 10420;
constexpr eng::Vec2 kShotAOffset[] = {{-29, -2}};
constexpr eng::Vec2 kShotBOffset[] = {{28, -2}};

// One arm's half-half swing: out, back across, and home (net 0 degrees).
struct Turn {
    float degrees;
    float seconds;
};
// The angles cancel (-45 + 270 - 225 = 0), so repeated passes do not tilt the arm, and the times
// add up to 3 s, the length of kSwingBurst. The turns begin at 0, 0.5 and 2 s, delays that
// weaponABHalfHalf repeats for its sounds; change them together.
constexpr Turn kLeftSwing[] = {{-45, 0.25f}, {0, 0.25f}, {270, 1.25f}, {0, 0.25f}, {-225, 1}};

eng::RefPtr<eng::FiniteTimeAction> swing(float sign)
{
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> turns;
    for (const Turn& t : kLeftSwing) {
        if (t.degrees == 0)
            turns.push_back(eng::DelayTime::create(t.seconds));
        else
            turns.push_back(eng::RotateBy::create(t.seconds, sign * t.degrees));
    }
    return eng::Sequence::create(turns);
}

// Has to equal kSpinBurst in attackAnimation, or the firing and the spin no longer end together.
constexpr float kSpinSeconds = 2.5f;

void playSound(const char* key) { GameManager::sharedGameManager()->playSoundEffect(key); }

} // namespace

eng::RefPtr<Mechganic> Mechganic::create() { return eng::createWithInit<Mechganic>(); }

void Mechganic::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    followWithArms();
    Boss::updateStateWithDeltaTime(dt, objects);
}

void Mechganic::attackAnimation()
{
    constexpr float kPause = 0.5f;
    constexpr float kSwingBurst = 3.0f;
    constexpr float kSpinBurst = 2.5f;
    BossLoopBuilder loop(waypoints, profile().arrival);
    loop.wait(kPause).call(this, &Mechganic::startWeaponAB).call(this, &Mechganic::weaponABHalfHalf);
    loop.wait(kSwingBurst).call(this, &Mechganic::stopWeaponAB).wait(kPause);
    loop.leg({2, 3}, 125).wait(kPause).call(this, &Mechganic::startWeaponAB);
    // Despite the names this turns both arms the same way, by +360 degrees, since B's signs are
    // the reverse of A's; the later pair turns both by -360.
    loop.call(this, &Mechganic::weaponAFull).call(this, &Mechganic::weaponBFullNeg);
    loop.wait(kSpinBurst).call(this, &Mechganic::stopWeaponAB).wait(kPause);
    loop.leg({2, 1}, 125).wait(kPause).call(this, &Mechganic::startWeaponAB);
    loop.call(this, &Mechganic::weaponAFullNeg).call(this, &Mechganic::weaponBFull);
    loop.wait(kSpinBurst).call(this, &Mechganic::stopWeaponAB).wait(kPause);
    loop.leg({0, 0}, 125).leg({0, 4}, 150).leg({4, 4}, 150).leg({4, 0}, 150).leg({0, 0}, 150);
    loop.leg({1, 2}, 125).wait(kPause);
    setTravelSequence(loop.build(travelAnim.get()).get());
    changeState(kStateTravelling);
}

const BossProfile& Mechganic::profile() const { return *findBossProfile(kObjectTypeMechganic); }

void Mechganic::startWeaponAB() { schedule(&Mechganic::weaponAB, kWeaponABInterval); }
void Mechganic::stopWeaponAB() { unschedule(&Mechganic::weaponAB); }

// A spin of 360 degrees in 2.5 s with a volley every 0.15 s spaces the shots about 21.6 degrees
// apart. A missing arm counts as rotation 0 and its shot is still fired.
void Mechganic::weaponAB(float dt)
{
    (void)dt;
    const auto rotationOf = [this](int tag) {
        const eng::Node* a = arm(tag);
        return a ? a->getRotation() : 0.0f;
    };
    fireVolley(*this, {kShotATag, rotationOf(kLeftArmTag), kShotZOrder, kShotAnchor}, kShotAOffset);
    fireVolley(*this, {kShotBTag, rotationOf(kRightArmTag), kShotZOrder, kShotAnchor}, kShotBOffset);
}

void Mechganic::weaponABHalfHalf()
{
    if (eng::Node* left = arm(kLeftArmTag)) left->runAction(swing(1).get());
    if (eng::Node* right = arm(kRightArmTag)) right->runAction(swing(-1).get());
    schedule(&Mechganic::arm025, 0);
    schedule(&Mechganic::arm125, 0.5f);
    schedule(&Mechganic::arm10, 2.0f);
}

void Mechganic::weaponAFull() { spinArm(kLeftArmTag, 360); }
void Mechganic::weaponAFullNeg() { spinArm(kLeftArmTag, -360); }
void Mechganic::weaponBFull() { spinArm(kRightArmTag, -360); }
void Mechganic::weaponBFullNeg() { spinArm(kRightArmTag, 360); }

// The timer removes itself on its first call so that the sound plays once a swing; arm125 and
// arm10 do the same.
void Mechganic::arm025(float dt)
{
    (void)dt;
    unschedule(&Mechganic::arm025);
    playSound("SFX_MECHGANIC_ARM_025");
}

void Mechganic::arm125(float dt)
{
    (void)dt;
    unschedule(&Mechganic::arm125);
    playSound("SFX_MECHGANIC_ARM_125");
}

void Mechganic::arm10(float dt)
{
    (void)dt;
    unschedule(&Mechganic::arm10);
    playSound("SFX_MECHGANIC_ARM_1");
}

// Null while the boss has no parent or the parent has no such arm, so callers check the result.
eng::Node* Mechganic::arm(int tag) const { return getParent() ? getParent()->getChildByTag(tag) : nullptr; }

// Takes the position as the centre of the box: at (200, 300) with a box of 80 by 60 the corner is
// (160, 270) and the left arm goes to (171, 302).
void Mechganic::followWithArms()
{
    const eng::Vec2 at = getPosition();
    const eng::Size box = boundingBox().size;
    const eng::Vec2 corner{at.x - box.width / 2, at.y - box.height / 2};
    if (eng::Node* left = arm(kLeftArmTag)) left->setPosition(corner + kLeftShoulder);
    if (eng::Node* right = arm(kRightArmTag)) right->setPosition(corner + kRightShoulder);
}

void Mechganic::hideExtraParts()
{
    if (eng::Node* left = arm(kLeftArmTag)) left->setVisible(false);
    if (eng::Node* right = arm(kRightArmTag)) right->setVisible(false);
}

void Mechganic::spinArm(int tag, float degrees)
{
    if (eng::Node* a = arm(tag)) a->runAction(eng::RotateBy::create(kSpinSeconds, degrees).get());
    playSound("SFX_MECHGANIC_ARM_25");
}
