// The fight every boss shares, told as steps its class calls from its own
// state machine and timers: a hidden wait with the boss track fading in, a
// descent to the arrival point, the filling of the life gauge, the hit test
// against the player's shots through the boss's hit zone, and death.
//
// The timer steps are members of the boss class T (bossMusic, moveInRange,
// showBossLife, updateBossLife, activate, remove, each `void fn(float)`);
// every one-shot timer cancels itself first.
#pragma once

#include "actions/Actions.h"
#include "bosses/BossLife.h"
#include "bosses/BossProfile.h"
#include "bosses/BossWaypoints.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "manager/GameManager.h"
#include "objects/GameCharacter.h"

#include <functional>

// What a shot that touched the boss does: damage it, or only make the
// denied sound.
struct HitVerdict {
    bool damages = true;
    const char* deniedSound = nullptr;
};
using HitZone = std::function<HitVerdict(const GameCharacter& boss, const GameCharacter& shot)>;

namespace BossFight {

constexpr float kMusicDelay = 0.6f;     // seconds from the entry to the boss track
constexpr float kGaugeDelay = 8.0f;     // seconds from the descent to the gauge
constexpr float kActivateDelay = 11.0f; // seconds from the descent to the attack loop
constexpr float kDescentSpeed = 15.0f;  // points per second
constexpr int kFightZOrder = 20;

// The initialiser's numbers: object type, score value, contact damage.
void applyProfile(GameCharacter& boss, const BossProfile& profile);

// kStateSpawning: fade the music out, hide, and start the two one-shot timers.
template <class T> void waitHidden(T& boss, const BossProfile& profile)
{
    GameManager::sharedGameManager()->stopAndFadeBackgroundTrack();
    boss.schedule(&T::bossMusic, kMusicDelay);
    boss.setVisible(false);
    boss.schedule(&T::moveInRange, profile.hiddenWait);
}

void playMusic(const BossProfile& profile);

// The descent's start: (W / 2, H + start height).
eng::Vec2 startPoint(eng::Size screen, const BossProfile& profile);
// Shows the boss above the top edge, raises it to z-order 20 and flies it
// down to `arrival` at 15 points per second while `travel` (one playing of
// the travel animation; none when null) repeats without end (neither is
// stopped before death).
void descend(GameCharacter& boss, const BossProfile& profile, eng::Vec2 arrival, eng::ActionInterval* travel);

// moveInRange: the waypoint grid (updateCordsForSprite, which fills `grid`),
// the gauge timer (8 s), the descent and the attack loop timer (11 s).
template <class T>
void moveInRange(T& boss, const BossProfile& profile, const BossWaypoints& grid, eng::ActionInterval* travel)
{
    boss.unschedule(&T::moveInRange);
    boss.updateCordsForSprite();
    boss.schedule(&T::showBossLife, kGaugeDelay);
    descend(boss, profile, grid.at(profile.arrival), travel);
    boss.schedule(&T::activate, kActivateDelay);
}

// showBossLife: the gauge appears empty, takes its first step at once and
// one every 0.083 s after.
template <class T> void showGauge(T& boss)
{
    boss.unschedule(&T::showBossLife);
    BossLife::show();
    boss.updateBossLife(0);
    boss.schedule(&T::updateBossLife, BossLife::kFillInterval);
}

// updateBossLife: one fill step; the timer ends once the gauge is full.
template <class T> void fillGauge(T& boss)
{
    if (BossLife::fill()) boss.unschedule(&T::updateBossLife);
}

// kStateTakingDamage: "SFX_ENEMY_DAMAGE" and 2 off the gauge (the caller
// runs the hit animation).
void takeHit();

// kStateDead: stop every action, "SFX_BOSS_DEAD", hide the extra parts
// (when given), the score and its points picture, the removal timer and one
// playing of the death animation.
template <class T>
void die(T& boss, const BossProfile& profile, eng::Animation* deathAnim, void (T::*hideExtraParts)() = nullptr)
{
    EnemyDeath::beginDeath(boss, "SFX_BOSS_DEAD");
    if (hideExtraParts) (boss.*hideExtraParts)();
    EnemyDeath::addScore(boss.getCharacterScoreValue());
    EnemyDeath::showPoints(boss, boss.getCharacterScoreValue(), boss.getPosition());
    boss.unschedule(&T::remove);
    boss.schedule(&T::remove, profile.removalDelay);
    EnemyDeath::runDeathAnimation(boss, deathAnim);
}

// remove: hide and leave the level with clean-up.
template <class T> void remove(T& boss)
{
    boss.unschedule(&T::remove);
    EnemyHits::removeFromLevel(boss);
}

// True when the shot's bounding box meets `zone`, a rectangle placed
// relative to the boss's position.
bool touches(const GameCharacter& boss, const GameCharacter& shot, eng::Rect zone);

// The per-frame step: unless the boss is still arriving, every player shot
// that touches it is judged by `zone`; a damaging hit is a damage step (and
// death once the gauge is below 1; a second damage step when the first one
// changed the state); a touching player shot is used up either way. Then,
// with no action running, a dead boss is removed and any other boss but an
// arriving one is sent travelling.
void step(GameCharacter& boss, const GameObjectList& objects, const HitZone& zone);

} // namespace BossFight
