// One volley of boss shots: an EnemyWeapon per offset from the boss's
// current position, in order, added to the boss's level. Nothing is fired
// once the boss is dead, or when it is not in a level.
#pragma once

#include "core/Geometry.h"
#include "objects/GameCharacter.h"

#include <optional>
#include <span>

struct BossVolley {
    int tag;        // the shot kind; it fixes heading, speed, damage and launch sound
    float rotation; // degrees
    int zOrder;
    eng::Vec2 anchor{0.5f, 0.5f}; // of each shot's sprite
    std::optional<float> speed{}; // points per frame, when not the kind's
};

void fireVolley(GameCharacter& boss, const BossVolley& volley, std::span<const eng::Vec2> offsets);
