// How the ordinary shooters aim and fire: the turrets' cross-shaped volley
// and the straight shooters' shot ahead of their centre. Every shot is an
// EnemyWeapon launched into the shooter's parent; its kind (tag) turns the
// rotation given here into its heading.
#pragma once

#include "actions/Actions.h"
#include "enemies/EnemyPlacement.h"
#include "objects/GameCharacter.h"
#include "render/Animation.h"

#include <array>
#include <initializer_list>
#include <span>

namespace EnemyShooting {

// Entry gaps of the straight crossers: half the box and 10 points beyond the
// top and right edges, only 10 points beyond the bottom and left edges.
inline const EnemyPlacement::EdgeGaps kCrossingEntryGaps{EdgeGap{1, 10, 0}, EdgeGap{0, 10, 0}, EdgeGap{0, 10, 0},
                                                         EdgeGap{1, 10, 0}};

// What tells one shooter's shots from another's.
struct ShooterShot {
    int tag;           // kind of EnemyWeapon; it fixes the speed too
    const char* sound; // the shooter's firing sound
};

// A shot's launch point and rotation.
struct Launch {
    eng::Vec2 at;
    float rotation = 0;
};

// The four launches of a turret at `centre` turned by `rotation` degrees:
// diagonal (45, 135, 225, 315, `diagonal` points along each axis) when the
// whole-number part of the rotation is not a multiple of 90, otherwise
// upright (0, 90, 180, 270, `upright` points from the centre). Ordered
// clockwise from up-right (diagonal) or up (upright).
std::array<Launch, 4> crossVolley(eng::Vec2 centre, float rotation, float diagonal, float upright);

// Plays the sound once, then launches one shot per launch point into the
// shooter's parent.
void fire(GameCharacter& shooter, const ShooterShot& shot, std::span<const Launch> launches);

// `distance` points from `position` along the travel direction of an enemy
// entering from positionTag (1 down, 2 up, 3 right, 4 left); unchanged for
// any other tag.
eng::Vec2 ahead(eng::Vec2 position, int positionTag, float distance);

// The straight shooters' picture faces down at rotation 0: 0 / 180 / 270 / 90
// for positionTag 1 / 2 / 3 / 4, 0 for any other tag.
float straightShooterRotation(int positionTag);

// The volley of a turret of class T: wait 0.5 s, turn 45 degrees in 0.5 s,
// open (disarm, kept on its last frame), toggleVulnerable, shoot, stay open
// 1.0 s, toggleVulnerable, close (arm, kept on its last frame), resumeState.
// A missing animation is left out.
template <class T> eng::RefPtr<eng::FiniteTimeAction> volley(T& turret, eng::Animation* disarm, eng::Animation* arm);

// Shows the named sheet picture; nothing when it is missing.
void showPicture(GameCharacter& character, const char* picture);

// Sequence of the given steps with the null ones left out.
eng::RefPtr<eng::FiniteTimeAction> sequenceOf(std::initializer_list<eng::RefPtr<eng::FiniteTimeAction>> steps);
// One playing of the animation that leaves its last frame showing, or null.
eng::RefPtr<eng::FiniteTimeAction> playOnceKeepingLastFrame(eng::Animation* animation);
// The animation played `times` times over, or null.
eng::RefPtr<eng::FiniteTimeAction> playRepeatedly(eng::Animation* animation, unsigned times);

template <class T> eng::RefPtr<eng::FiniteTimeAction> volley(T& turret, eng::Animation* disarm, eng::Animation* arm)
{
    constexpr float kWaitSeconds = 0.5f;
    constexpr float kTurnSeconds = 0.5f;
    constexpr float kTurnDegrees = 45;
    constexpr float kOpenSeconds = 1.0f;
    return sequenceOf({
        eng::DelayTime::create(kWaitSeconds),
        eng::RotateBy::create(kTurnSeconds, kTurnDegrees),
        playOnceKeepingLastFrame(disarm),
        eng::CallFunc::create(&turret, &T::toggleVulnerable),
        eng::CallFunc::create(&turret, &T::shoot),
        eng::DelayTime::create(kOpenSeconds),
        eng::CallFunc::create(&turret, &T::toggleVulnerable),
        playOnceKeepingLastFrame(arm),
        eng::CallFunc::create(&turret, &T::resumeState),
    });
}

} // namespace EnemyShooting
