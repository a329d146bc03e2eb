/*
 * Moves an astronaut from its entry at a screen edge through drifting to rescue or death, and
 * takes it out of the level. Spawning places it and builds the drift without running it; the next
 * update finds no action running and switches to idle, which starts the drift and the calls for
 * help. updateStateWithDeltaTime() looks for contact with the ship or its shots, and changeState()
 * does what follows: animation, sounds, score and the removal timer. Death is final, because
 * changeState() ignores whatever comes after it.
 */
#include "player/Astronaut.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "player/PlayField.h"

#include <array>

namespace {

constexpr float kMoveSeconds = 1.0f;

// The two alternating drift moves for each entry edge (index: position tag
// 1 top, 2 bottom, 3 left, 4 right), in points.
struct Drift {
    eng::Vec2 m1;
    eng::Vec2 m2;
};

constexpr float kStep = Astronaut::kDriftStep;
// Each pair cancels out sideways and adds up inwards. For the top edge, (+20, -20) and then (-20,
// -20) end 40 points lower at the same x, so 11 pairs come to 440 points. Entry 0 stands still.
constexpr std::array<Drift, 5> kDrifts = {{
    {{0, 0}, {0, 0}},
    {{+kStep, -kStep}, {-kStep, -kStep}},
    {{-kStep, +kStep}, {+kStep, +kStep}},
    {{+kStep, +kStep}, {+kStep, -kStep}},
    {{-kStep, -kStep}, {-kStep, +kStep}},
}};

GameManager& manager() { return *GameManager::sharedGameManager(); }

} // namespace

eng::RefPtr<Astronaut> Astronaut::create() { return eng::createWithInit<Astronaut>(); }

bool Astronaut::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeAstronaut);
    setCharacterScoreValue(kScoreValue);
    initAnimations();
    return true;
}

void Astronaut::initAnimations()
{
    setIdleAnim(loadPlistForAnimationWithName("idleAnim", "astronaut").get());
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "astronaut").get());
    setPickupAnim(loadPlistForAnimationWithName("pickupAnim", "astronaut").get());
}

void Astronaut::placeOnScreen()
{
    const eng::Rect box = boundingBox();
    const float hw = box.size.width / 2, hh = box.size.height / 2;
    const float w = screenSize.width, h = screenSize.height;
    // offsetTag is a percentage along the entry edge: 25 on a screen 480 points wide starts at x =
    // 120. Across the edge the start lies half the box outside, so the picture just touches the
    // screen.
    const float p = float(offsetTag) / 100.0f;
    eng::Vec2 start;
    switch (positionTag) {
    case 1:
        start = {p * w, h + hh};
        break;
    case 2:
        start = {p * w, -hh};
        break;
    case 3:
        start = {-hw, p * h};
        break;
    case 4:
        start = {w + hw, p * h};
        break;
    default:
        // Without a known edge it keeps the position it has, and the drift below is the one with
        // zero moves.
        start = getPosition();
        break;
    }
    // The range check keeps a tag outside 1 to 4 from indexing past the table.
    const Drift& drift = kDrifts[positionTag >= 1 && positionTag <= 4 ? std::size_t(positionTag) : 0];
    setIdleSequence(eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(kMoveSeconds, drift.m1),
                                                               eng::MoveBy::create(kMoveSeconds, drift.m2)})
                                            .get(),
                                        kDriftPairs)
                        .get());
    setPosition(start);
}

void Astronaut::changeState(CharacterStates newState)
{
    if (characterState == kStateDead) return;
    // Actions begun while travelling are left to run on into the new state; in other states they
    // are stopped first.
    if (characterState != kStateTravelling) stopAllActions();
    setCharacterState(newState);
    switch (newState) {
    case kStateIdle:
        // The drift runs together with the endless idle animation, which
        // goes on after the drift ends.
        if (idleSequence) runAction(idleSequence.get());
        if (eng::RefPtr<eng::Action> idle = PlayField::playForever(idleAnim.get())) runAction(idle.get());
        schedule(&Astronaut::playSOS, kSOSSeconds);
        // The timer repeats the call; this one makes it sound as soon as the drift begins.
        playSOS();
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateDead:
        if (eng::RefPtr<eng::FiniteTimeAction> death = PlayField::playOnce(deathAnim.get())) runAction(death.get());
        // Ends the repeating call before silencing the current one, so that no call for help
        // follows the death sound.
        unschedule(&Astronaut::playSOS);
        manager().stopSoundEffect(sosSound);
        manager().playSoundEffect("SFX_ASTRONAUT_DEAD");
        PlayField::restartTimer(*this, &Astronaut::remove, kDeadRemoveSeconds);
        break;
    case kStatePickedUp:
        if (eng::RefPtr<eng::FiniteTimeAction> pickup = PlayField::playOnce(pickupAnim.get())) runAction(pickup.get());
        unschedule(&Astronaut::playSOS);
        manager().stopSoundEffect(sosSound);
        manager().playSoundEffect("SFX_ASTRONAUT_PICKUP");
        // Runs once per astronaut: after the pick-up, updateStateWithDeltaTime() leaves its loop
        // before looking at another object, so the count and the 1000 points are not given twice.
        manager().registerAstronaut();
        manager().setCurrentScore(manager().getCurrentScore() + characterScoreValue);
        if (PlayEvents* events = getPlayEvents()) events->showPoints(characterScoreValue, getPosition());
        PlayField::restartTimer(*this, &Astronaut::remove, kPickupRemoveSeconds);
        break;
    default:
        break;
    }
}

void Astronaut::playSOS(float)
{
    // Stops the previous call by its handle, so calls of the same astronaut do not overlap. The
    // new handle is kept for changeState() to stop.
    manager().stopSoundEffect(sosSound);
    sosSound = manager().playSoundEffect("SFX_ASTRONAUT_SOS");
}

void Astronaut::remove(float)
{
    // Serves as the timer's target and is also called directly when the astronaut leaves the
    // screen; either way the timer must not fire again.
    unschedule(&Astronaut::remove);
    PlayField::removeFromLevel(*this);
}

eng::Size Astronaut::offScreenPadding() const
{
    const eng::Rect box = boundingBox();
    // The 4 extra points keep a new astronaut from counting as gone. A box 40 points wide gives a
    // padding of 24, while the left-hand start is at x = -20, still inside.
    return {box.size.width / 2 + kEdgeMargin, box.size.height / 2 + kEdgeMargin};
}

bool Astronaut::isOutsideOfScreen() const
{
    const eng::Size padding = offScreenPadding();
    const eng::Vec2 p = getPosition();
    return p.x <= -padding.width || p.x >= screenSize.width + padding.width || p.y <= -padding.height ||
           p.y >= screenSize.height + padding.height;
}

void Astronaut::updateStateWithDeltaTime(float, const GameObjectList& objects)
{
    for (const eng::RefPtr<eng::Node>& node : objects) {
        // The first contact in list order decides: a shot later in the list cannot kill an
        // astronaut that was just rescued.
        if (characterState == kStatePickedUp || characterState == kStateDead) break;
        auto* object = GameCharacter::from(node.get());
        if (object == nullptr || object == this) continue;
        const GameObjectType type = object->getGameObjectTypeValue();
        if (type == kObjectTypeShuttle) {
            if (PlayField::touches(*this, *object)) changeState(kStatePickedUp);
        } else if (type == kObjectTypeShuttleWeapon) {
            if (PlayField::touches(*this, *object)) {
                changeState(kStateDead);
                // The shot is spent: it flies on to nothing behind.
                object->changeState(kStateDead);
            }
        }
    }
    if (numberOfRunningActions() == 0) {
        // Gone once its last animation ends. A rescued astronaut never goes
        // back to drifting, even when its pick-up animation is shorter than
        // its removal delay.
        if (characterState == kStateDead || characterState == kStatePickedUp) {
            // Removal happens here or through the timer set in changeState(), whichever comes
            // first. Returning at once keeps the check for leaving the screen from removing it a
            // second time.
            PlayField::removeFromLevel(*this);
            return;
        }
        // A newly placed astronaut has no action running, so this is where it starts to drift.
        if (characterState != kStateIdle) changeState(kStateIdle);
    }
    if (isOutsideOfScreen()) remove();
}
