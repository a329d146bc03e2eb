/*
 * Flies the player's ship. Each frame turns the controls, or the intruder's steering flags, into
 * speed, rotation and position, while a separate collision step turns contacts into damage or a
 * boarding. changeState stops the running actions before it starts those of the new state, and the
 * collision step returns a ship without actions to idle, so actions also serve as state timers.
 * Cooldown, respawn and the intruder's steps are one-shot timers; shields, fuel, lives and panic
 * mode are kept in the GameManager.
 */
#include "player/Shuttle.h"

#include "actions/Actions.h"
#include "core/DetMath.h"
#include "enemies/BubbleBug.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Settings.h"
#include "player/PlayField.h"
#include "player/ShuttleWeapon.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kMinThrustSpeed = 1.0f; // points per frame
constexpr float kMaxSpeed = 2.0f;
constexpr double kThrustGain = 1.005; // per frame while thrusting
constexpr double kCoastDecay = 0.98;  // per frame while coasting
constexpr float kRestSpeed = 0.1f;    // below this a coasting ship stops
constexpr float kTurnDegrees = 3.0f;  // per frame
constexpr int kFrameBase = 1000;      // "Ship-1000.png" has no flame
constexpr int kSpawnFrame = 1050;
constexpr float kSpawnRotation = 90.0f;
constexpr float kBlinkSeconds = 1.5f;
constexpr unsigned kBlinkTimes = 15;
constexpr float kAutofireCooldown = 0.1f;
constexpr float kSingleShotCooldown = 0.15f;
constexpr int kFuelPerTick = 2;
constexpr int kFuelWarningBelow = 23;
constexpr float kRespawnAfterDeath = 1.0f;
constexpr float kRespawnAfterEmptyTank = 3.0f;
constexpr float kIntrudedFreezeSeconds = 2.0f;
constexpr float kProgressCheckAfterIntrusion = 2.0f;
constexpr int kBoardingTag = BubbleBug::kReleasedTag;

using Step = void (Shuttle::*)(float);

// Scheduling and cancelling both walk these rows, so a step added to the table is also dropped
// when the ship is lost.
struct TimetableRow {
    float seconds; // after entering kStateIntruded
    Step step;
};

// The intruder's timetable. intruderDead ends it and is kept apart: it is
// the step that runs at once when the ship is lost during the intrusion.
constexpr std::array<TimetableRow, 14> kTimetable = {{
    {1.5f, &Shuttle::intruder},
    {16.0f, &Shuttle::intruderLeft1},
    {17.5f, &Shuttle::intruderRight1},
    {19.0f, &Shuttle::intruderLeft2},
    {21.0f, &Shuttle::intruderStraight1},
    {22.0f, &Shuttle::intruderRight2},
    {23.7f, &Shuttle::intruderLeft3},
    {25.4f, &Shuttle::intruderRight3},
    {27.1f, &Shuttle::intruderStraight2},
    {28.0f, &Shuttle::turnOffIntruderAlert},
    {28.5f, &Shuttle::fire1},
    {28.7f, &Shuttle::clearFire1},
    {28.8f, &Shuttle::fire2},
    {29.0f, &Shuttle::clearFire2},
}};

// A control that has not been attached counts as released.
bool pressed(const eng::VirtualButton* button) { return button != nullptr && button->getActive(); }

GameManager& manager() { return *GameManager::sharedGameManager(); }

} // namespace

eng::RefPtr<Shuttle> Shuttle::create() { return eng::createWithInit<Shuttle>(); }

float Shuttle::DegreesToRadians(float degrees) { return float(double(degrees) * 3.141592653589793 / 180.0); }

bool Shuttle::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeShuttle);
    setDpad(nullptr);
    setBbutton(nullptr);
    setAbutton(nullptr);
    weaponReady = true;
    triggerReleased = true;
    isIntruded = false;
    intruderTurnLeft = false;
    intruderTurnRight = false;
    // Until newLife sets this, the gun and the fuel drain stay off.
    launched = false;
    speed = 0;
    scheduleUpdate(0);
    initAnimations();
    schedule(&Shuttle::newLife, kFirstAppearanceSeconds);
    // Unlike the one-shot steps this timer keeps repeating; drainFuel itself skips the states that
    // use no fuel.
    schedule(&Shuttle::drainFuel, kFuelTickSeconds);
    return true;
}

void Shuttle::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "shuttle").get());
    setFuelAnim(loadPlistForAnimationWithName("fuelAnim", "shuttle").get());
}

// --- per-frame flight -------------------------------------------------------

void Shuttle::update(float)
{
    // Moves run by actions (the respawn fly-in) are picked up here.
    shipPosition = getPosition();
    // In these states the controls are ignored and the position is not written, so actions can
    // move the ship undisturbed. An invincible ship does fly.
    switch (characterState) {
    case kStateDead:
    case kStateSpawning:
    case kStateLevelCleared:
    case kStateIntruded:
    case kStateOutOfFuel:
        return;
    default:
        break;
    }
    handleFiring();
    applyThrust();
    // Speed picks the flame picture in steps of 10: 1.0 gives 50, 1.5 gives 7.5 rounded to 8 and
    // so 80, and 2.0 gives 100.
    thrustFrame = int(std::lround(speed * 0.5f * 100.0f / 10.0f)) * 10;
    applyTurning();
    // The course follows the nose only under thrust, so a coasting ship can turn while drifting on
    // its old course. Rotation 0 points up and heading 0 points right, hence the 90 degrees:
    // rotation 90 gives heading 0. The angle is the one stored by an earlier frame, before this
    // frame's turn.
    if (pressed(aButton) || isIntruded) heading = DegreesToRadians(getAngle() - 90.0f);
    shipPosition.x += speed * eng::cos(heading);
    shipPosition.y -= speed * eng::sin(heading);
    screenSize = manager().contentSize();
    // The edges hold the position but leave the speed alone, so the ship moves off again as soon
    // as its heading points inward.
    shipPosition.x = std::clamp(shipPosition.x, 0.0f, screenSize.width);
    shipPosition.y = std::clamp(shipPosition.y, 0.0f, screenSize.height);
    if (thrustFrame != shownThrustFrame) showThrustFrame();
    setRotation(shipRotation);
    setAngle(shipRotation);
    setPosition(shipPosition);
}

void Shuttle::handleFiring()
{
    if (!pressed(bButton)) {
        triggerReleased = true;
        return;
    }
    // A shot needs the cooldown over, a fresh press and a ship that has appeared.
    if (!weaponReady || !triggerReleased || !launched) return;
    weaponFire();
    weaponReady = false;
    // With autofire a held button counts as a fresh press after each cooldown; otherwise the
    // player must let go first.
    triggerReleased = manager().getAutofire();
}

void Shuttle::applyThrust()
{
    if (pressed(aButton) || isIntruded) {
        // The first thrusting frame lifts a slower ship to 1.0; growing by 0.5 percent a frame, it
        // reaches the cap of 2.0 on the 139th frame.
        if (speed < kMinThrustSpeed) speed = kMinThrustSpeed;
        speed = std::min(float(double(speed) * kThrustGain), kMaxSpeed);
        return;
    }
    // Coasting from 2.0 takes 149 frames to fall below 0.1, where the cut to 0 ends a decay that
    // would otherwise trail on.
    speed = float(double(speed) * kCoastDecay);
    if (speed < kRestSpeed) speed = 0;
}

void Shuttle::applyTurning()
{
    const float x = dpad != nullptr ? dpad->getVelocity().x : 0.0f;
    // Only a full deflection turns the ship. Left is tested first, so a held left overrides the
    // intruder's right turn, while the intruder's left turn overrides a held right.
    if (x == -1.0f || intruderTurnLeft) {
        shipRotation -= kTurnDegrees;
    } else if (x == 1.0f || intruderTurnRight) {
        shipRotation += kTurnDegrees;
    } else {
        // With no turn the rotation settles on the nearest ten degrees: 93 becomes 90 and 96
        // becomes 100.
        shipRotation = std::round(shipRotation / 10.0f) * 10.0f;
    }
    // Passing either end lands exactly on the other and drops the overshoot: a right turn runs
    // 357, 360, 0, 3, and a left turn 3, 0, 360, 357.
    if (shipRotation > 360.0f) {
        shipRotation = 0;
    } else if (shipRotation < 0.0f) {
        shipRotation = 360.0f;
    }
}

void Shuttle::showThrustFrame()
{
    char name[32];
    std::snprintf(name, sizeof name, isIntruded ? "Ship-%i-b.png" : "Ship-%i.png", kFrameBase + thrustFrame);
    showFrame(name);
    shownThrustFrame = thrustFrame;
}

void Shuttle::showFrame(const char* name)
{
    // An unknown picture name leaves the current picture in place.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(name)) setDisplayFrame(frame);
}

// --- the gun ------------------------------------------------------------------

void Shuttle::weaponFire()
{
    const bool autofire = manager().getAutofire();
    eng::Node* level = getParent();
    eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
    // The shot becomes a child of the level, not of the ship, so later moves of the ship do not
    // carry it along.
    if (level != nullptr && shot) {
        const char* picture = autofire ? "Shuttle-Weapon-2.png" : "Shuttle-Weapon-1.png";
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(picture)) {
            shot->setDisplayFrame(frame);
        }
        // Anchored half a picture below its bottom edge: the shot starts
        // ahead of the nose.
        shot->setAnchorPoint({0.5f, -0.5f});
        shot->setCharacterState(kStateSpawning);
        shot->setRotation(getRotation());
        shot->setPosition(getPosition());
        level->addChild(shot.get(), kShotZ, GameRules::kPlayerShotTag);
    }
    // Armed even if no shot was made: handleFiring clears weaponReady after this call, and without
    // fireDone the gun would stay blocked.
    PlayField::restartTimer(*this, &Shuttle::fireDone, autofire ? kAutofireCooldown : kSingleShotCooldown);
}

void Shuttle::fireDone(float)
{
    unschedule(&Shuttle::fireDone);
    weaponReady = true;
}

// --- collisions ---------------------------------------------------------------

void Shuttle::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    if (characterState == kStateDead || characterState == kStateOutOfFuel || characterState == kStateLevelCleared) {
        return;
    }
    applyJoystick(dpad, dt);
    const bool busy = characterState == kStateTakingDamage || characterState == kStateSpawning;
    // While the spawn blink runs, contacts are ignored and the return to idle below waits too.
    if (busy && numberOfRunningActions() > 0) return;
    for (const eng::RefPtr<eng::Node>& node : objects) {
        // Tested again for each object because a contact below changes the state: after one hit
        // the ship is invincible or dead, and the rest of the list must not hurt it.
        if (characterState == kStateDead || characterState == kStateSpawning || characterState == kStateInvincible) {
            break;
        }
        auto* object = GameCharacter::from(node.get());
        if (object == nullptr || object == this) continue;
        const int tag = object->getTag();
        if (tag < GameRules::kShipContactFirst || tag > GameRules::kShipContactLast) continue;
        if (!PlayField::touches(*this, *object)) continue;
        if (tag == kBoardingTag) {
            // A bug already transporting has boarded, so touching it again does not start another
            // intrusion.
            if (object->getCharacterState() != kStateTransporting) {
                object->changeState(kStateTransporting);
                changeState(kStateIntruded);
            }
        } else {
            // changeState carries no damage value, so it is left here for takeDamage to read.
            pendingDamage = object->getDamagePower();
            changeState(kStateTakingDamage);
        }
    }
    // The end of a blink (spawn, invincibility) returns the ship to idle.
    if (numberOfRunningActions() == 0) changeState(kStateIdle);
}

void Shuttle::applyJoystick(eng::VirtualJoystick*, float) {}

// --- states -------------------------------------------------------------------

void Shuttle::changeState(CharacterStates newState)
{
    // This can cut a blink while the ship is hidden; the default branch below shows it again.
    stopAllActions();
    setCharacterState(newState);
    switch (newState) {
    case kStateSpawning: {
        if (PlayEvents* events = getPlayEvents()) events->shipSpawned();
        speed = 0;
        shipRotation = kSpawnRotation;
        manager().setShuttleFuel(kFullTank);
        manager().setShuttleShields(kFullShields);
        char name[32];
        std::snprintf(name, sizeof name, "Ship-%i.png", kSpawnFrame);
        showFrame(name);
        setRotation(kSpawnRotation);
        setVisible(true);
        // Spawning lasts 1.5 s without control. The timer then adds another 1.5 s of blinking as
        // invincible, when the ship can fly but contacts do not count.
        PlayField::restartTimer(*this, &Shuttle::changeStateToInvincible, kBlinkSeconds);
        // The closing Show leaves the ship visible whatever phase the blink ends in.
        runAction(eng::Sequence::create({eng::Blink::create(kBlinkSeconds, kBlinkTimes), eng::Show::create()}).get());
        break;
    }
    case kStateInvincible:
        runAction(eng::Sequence::create({eng::Blink::create(kBlinkSeconds, kBlinkTimes), eng::Show::create()}).get());
        break;
    case kStateIntruded:
        // A second boarding while the intruder is loose changes nothing.
        if (manager().getPanicMode()) break;
        intruderTurnLeft = false;
        intruderTurnRight = false;
        scheduleIntruderTimetable();
        // The 2 s delay outlasts the 1.5 s until intruder runs. Without a running action the next
        // collision step would return the ship to idle and end the freeze early.
        runAction(eng::Sequence::create({eng::DelayTime::create(kIntrudedFreezeSeconds), eng::Show::create()}).get());
        break;
    case kStateDead:
        dieWith("SFX_EXPLOSION_1", deathAnim.get(), kRespawnAfterDeath);
        break;
    case kStateTakingDamage:
        takeDamage();
        break;
    case kStateOutOfFuel:
        dieWith("SFX_SHUTTLE_FUEL_EMPTY", fuelAnim.get(), kRespawnAfterEmptyTank);
        break;
    default:
        // A ship that has not yet had its first life is not shown here.
        if (!isVisible() && launched) runAction(eng::Show::create().get());
        break;
    }
}

void Shuttle::dieWith(const char* sound, eng::Animation* animation, float respawnSeconds)
{
    // Both ways of losing a ship end here. The collision step ignores a dead or empty ship, so the
    // newLife timer is what brings it back into play.
    GameManager& game = manager();
    game.playSoundEffect(sound);
    endIntrusionNow();
    // The lives check comes before registerDeath: the death that ends the
    // game brings no respawn.
    if (game.getCurrentLives() != 0) PlayField::restartTimer(*this, &Shuttle::newLife, respawnSeconds);
    game.registerDeath();
    PlayField::playThenHide(*this, animation);
}

void Shuttle::takeDamage()
{
    GameManager& game = manager();
    game.playSoundEffect("SFX_SHUTTLE_DAMAGE");
    const int shields = game.getShuttleShields() - pendingDamage;
    // Shields may reach exactly 0 and the ship survives: 25 less 25 leaves 0, while 10 less 25
    // gives -15 and loses it.
    if (shields < 0) {
        changeState(kStateDead);
        game.setShuttleShields(0);
        return;
    }
    game.setShuttleShields(shields);
    setCharacterState(kStateInvincible);
    changeState(kStateInvincible);
}

// --- fuel ----------------------------------------------------------------------

void Shuttle::drainFuel(float)
{
    if (characterState == kStateLevelCleared || characterState == kStateOutOfFuel || characterState == kStateSpawning ||
        !launched) {
        return;
    }
    GameManager& game = manager();
    const int fuel = game.getShuttleFuel();
    game.setShuttleFuel(fuel - kFuelPerTick);
    // This tests the amount before the tick: a tank at 2 drops to 0 with a warning, and the next
    // tick finds it empty unless fuel was added in between.
    if (fuel < 1) {
        game.setShuttleFuel(0);
        // A ship already lost cannot also run dry: that would cost a second
        // life for one ship.
        if (characterState != kStateDead) changeState(kStateOutOfFuel);
    } else if (fuel < kFuelWarningBelow) {
        game.playSoundEffect("SFX_SHUTTLE_FUEL_WARNING");
    }
}

// --- respawn ---------------------------------------------------------------------

void Shuttle::newLife(float)
{
    // Serves the first appearance as well as each respawn. The timer would repeat, so it is
    // cancelled before anything else.
    unschedule(&Shuttle::newLife);
    launched = true;
    manager().unMuteBackgroundMusic();
    changeState(kStateSpawning);
    // Sent after changeState, so listeners hear shipSpawned before shipRelaunched.
    if (PlayEvents* events = getPlayEvents()) events->shipRelaunched();
}

void Shuttle::changeStateToInvincible(float)
{
    unschedule(&Shuttle::changeStateToInvincible);
    changeState(kStateInvincible);
}

// --- the intruder ------------------------------------------------------------------

void Shuttle::scheduleIntruderTimetable()
{
    // The delays all count from the boarding, not from the previous step.
    for (const TimetableRow& row : kTimetable)
        PlayField::restartTimer(*this, row.step, row.seconds);
    PlayField::restartTimer(*this, &Shuttle::intruderDead, kIntrusionSeconds);
}

void Shuttle::endIntrusionNow()
{
    // Read before anything is unscheduled: a waiting intruderDead is the sign that a boarding took
    // place even though panic mode is not on yet.
    const bool pending = isScheduled(&Shuttle::intruderDead);
    for (const TimetableRow& row : kTimetable)
        unschedule(row.step);
    GameManager& game = manager();
    if (game.getPanicMode()) {
        // Called directly, it cancels its own timer and brings the earlier music back.
        intruderDead();
    } else {
        // Lost before the intruder took over (the first 1.5 s): the rest of
        // the timetable must not reach the next ship.
        unschedule(&Shuttle::intruderDead);
        if (!pending) return;
    }
    game.setPanicMode(false);
    game.setIntruderAlert(false);
}

void Shuttle::intruder(float)
{
    unschedule(&Shuttle::intruder);
    // The level was completed before the intruder took over: the ship stays
    // frozen for the tally and the intrusion never starts.
    if (characterState == kStateLevelCleared) {
        for (const TimetableRow& row : kTimetable)
            unschedule(row.step);
        unschedule(&Shuttle::intruderDead);
        return;
    }
    GameManager& game = manager();
    game.setPanicMode(true);
    game.setIntruderAlert(true);
    game.playBackgroundTrack("bgm_panic.mp4");
    changeState(kStateIdle);
    // From here thrust stays on without the button and the "-b" pictures are used. The player can
    // still steer, and does so alone until the first forced turn at 16 s.
    isIntruded = true;
}

void Shuttle::intruderLeft1(float)
{
    unschedule(&Shuttle::intruderLeft1);
    // Held until the next steering step: here from 16.0 to 17.5 s, at 3 degrees a frame.
    intruderTurnLeft = true;
    intruderTurnRight = false;
}

void Shuttle::intruderRight1(float)
{
    unschedule(&Shuttle::intruderRight1);
    // Left has to be cleared as well, since applyTurning tests it first and would never reach the
    // right turn.
    intruderTurnLeft = false;
    intruderTurnRight = true;
}

void Shuttle::intruderLeft2(float)
{
    unschedule(&Shuttle::intruderLeft2);
    intruderTurnLeft = true;
    intruderTurnRight = false;
}

void Shuttle::intruderStraight1(float)
{
    unschedule(&Shuttle::intruderStraight1);
    // With both flags clear the d-pad alone steers for a second, until 22.0 s, though thrust stays
    // forced.
    intruderTurnLeft = false;
    intruderTurnRight = false;
}

void Shuttle::intruderRight2(float)
{
    unschedule(&Shuttle::intruderRight2);
    intruderTurnLeft = false;
    intruderTurnRight = true;
}

void Shuttle::intruderLeft3(float)
{
    unschedule(&Shuttle::intruderLeft3);
    intruderTurnLeft = true;
    intruderTurnRight = false;
}

void Shuttle::intruderRight3(float)
{
    unschedule(&Shuttle::intruderRight3);
    intruderTurnLeft = false;
    intruderTurnRight = true;
}

void Shuttle::intruderStraight2(float)
{
    unschedule(&Shuttle::intruderStraight2);
    // The last steering step; forced thrust goes on until fire1 at 28.5 s.
    intruderTurnLeft = false;
    intruderTurnRight = false;
}

void Shuttle::turnOffIntruderAlert(float)
{
    unschedule(&Shuttle::turnOffIntruderAlert);
    // Only the alert ends here; panic mode lasts until intruderDead.
    manager().setIntruderAlert(false);
}

void Shuttle::fire1(float)
{
    unschedule(&Shuttle::fire1);
    // showFrame does not update shownThrustFrame, so this picture gives way early if the thrust
    // step changes before clearFire1.
    showFrame("Ship-1000-r.png");
    // Ends the forced thrust: the ship coasts unless the player holds the button.
    isIntruded = false;
}

void Shuttle::clearFire1(float)
{
    unschedule(&Shuttle::clearFire1);
    showFrame("Ship-1000.png");
}

void Shuttle::fire2(float)
{
    unschedule(&Shuttle::fire2);
    showFrame("Ship-1000-r.png");
    isIntruded = false;
}

void Shuttle::clearFire2(float)
{
    unschedule(&Shuttle::clearFire2);
    showFrame("Ship-1000.png");
}

void Shuttle::intruderDead(float)
{
    // Reached by its timer or straight from endIntrusionNow, so any pending run is dropped here.
    unschedule(&Shuttle::intruderDead);
    isIntruded = false;
    // A ship lost in mid-turn would otherwise pass the turn on to the next one.
    intruderTurnLeft = false;
    intruderTurnRight = false;
    GameManager& game = manager();
    game.setPanicMode(false);
    game.setIntruderAlert(false);
    // The level hears of the end 2 s later, through levelProgressCheck.
    PlayField::restartTimer(*this, &Shuttle::levelProgressCheck, kProgressCheckAfterIntrusion);
    // Muting comes before the track change and the fade-in after it, so the earlier track returns
    // gradually. If no track was stored, none is started.
    game.muteBackgroundMusic();
    const std::string previous = Settings().lastLoopingTrack();
    if (!previous.empty()) game.playBackgroundTrack(previous.c_str());
    game.fadeInBackgroundMusic();
}

void Shuttle::levelProgressCheck(float)
{
    unschedule(&Shuttle::levelProgressCheck);
    if (PlayEvents* events = getPlayEvents()) events->intrusionEnded();
}
