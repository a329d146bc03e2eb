/*
 * Runs a power-up from its drop to its removal. The first update that finds no action running
 * enters idle, which starts the animation and the blink timer; nearDeath and killOff then lead to
 * the dead state. A ship's touch runs the kind's effect instead. In both endings stopping the
 * actions lets an update remove the object at once, and the remove timer covers the case where an
 * action is still running.
 */
#include "player/PowerUp.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/HitField.h"
#include "player/PlayField.h"

bool PowerUp::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kind.objectType);
    initAnimations();
    return true;
}

void PowerUp::initAnimations() { setIdleAnim(loadPlistForAnimationWithName("idleAnim", kind.animationList).get()); }

void PowerUp::changeState(CharacterStates newState)
{
    // Dead is final, so a late touch or timer cannot revive it.
    if (characterState == kStateDead) return;
    // Actions begun while travelling survive the change; others stop here.
    if (characterState != kStateTravelling) stopAllActions();
    setCharacterState(newState);
    switch (newState) {
    case kStateIdle:
        if (eng::RefPtr<eng::Action> idle = PlayField::playForever(idleAnim.get())) runAction(idle.get());
        PlayField::restartTimer(*this, &PowerUp::nearDeath, kBlinkAfterSeconds);
        break;
    case kStatePickedUp:
        if (kind.effect != nullptr) kind.effect(*this);
        PlayField::restartTimer(*this, &PowerUp::remove, kRemoveAfterSeconds);
        break;
    case kStateDead:
        PlayField::restartTimer(*this, &PowerUp::remove, kRemoveAfterSeconds);
        break;
    default:
        break;
    }
}

void PowerUp::nearDeath(float)
{
    unschedule(&PowerUp::nearDeath);
    runAction(eng::Blink::create(kBlinkSeconds, kBlinkTimes).get());
    PlayField::restartTimer(*this, &PowerUp::killOff, kBlinkSeconds);
}

void PowerUp::killOff(float)
{
    unschedule(&PowerUp::killOff);
    changeState(kStateDead);
}

void PowerUp::remove(float)
{
    unschedule(&PowerUp::remove);
    PlayField::removeFromLevel(*this);
}

eng::Size PowerUp::offScreenPadding() const
{
    // For a centred box 40 points wide the padding is 16: at x = -16 it spans -36 to 4, so 4
    // points still show.
    const eng::Rect box = boundingBox();
    return {box.size.width / 2 - 4, box.size.height / 2 - 4};
}

bool PowerUp::isOutsideOfScreen() const
{
    const eng::Size padding = offScreenPadding();
    const eng::Size screen = GameManager::sharedGameManager()->contentSize();
    const eng::Vec2 p = getPosition();
    return p.x <= -padding.width || p.x >= screen.width + padding.width || p.y <= -padding.height ||
           p.y >= screen.height + padding.height;
}

void PowerUp::tryPickUp(GameCharacter* object)
{
    if (object == nullptr || object == this || object->getTag() != GameRules::kShipTag) return;
    if (!PlayField::touches(*this, *object)) return;
    if (kind.pickupSound != nullptr) GameManager::sharedGameManager()->playSoundEffect(kind.pickupSound);
    changeState(kStatePickedUp);
}

void PowerUp::updateStateWithDeltaTime(float, const GameObjectList& objects)
{
    const auto taken = [this] { return characterState == kStateDead || characterState == kStatePickedUp; };
    // The level picks its ships out of the list it hands out; any other
    // list is walked whole.
    if (const HitField* level = HitField::of(getParent()); level != nullptr && level->handsOut(objects)) {
        for (GameCharacter* ship : level->ships()) {
            // Checked before each ship, so two ships touching it in one update collect it once.
            if (taken()) break;
            tryPickUp(ship);
        }
    } else {
        for (const eng::RefPtr<eng::Node>& node : objects) {
            if (taken()) break;
            tryPickUp(GameCharacter::from(node.get()));
        }
    }
    if (numberOfRunningActions() == 0) {
        if (characterState == kStatePickedUp || characterState == kStateDead) {
            PlayField::removeFromLevel(*this);
            return;
        }
        // Entered only from another state: without an idle animation no action runs, and entering
        // again each update would keep restarting the 8 s timer.
        if (characterState != kStateIdle) changeState(kStateIdle);
    }
    if (isOutsideOfScreen()) remove();
}
