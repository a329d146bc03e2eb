// The numbers that set the eight area bosses apart in the parts of the fight
// they share: arrival, gauge, hit cost, death and removal. Node tag, first
// picture and health (which no boss logic reads: the fight runs on the boss
// life) belong to the object factory's rows.
#pragma once

#include "bosses/BossWaypoints.h"
#include "objects/GameObjectType.h"

struct BossProfile {
    GameObjectType type;
    int contactDamage;         // what the ship takes when it touches the boss
    int scoreValue;            // added once, at death
    float startHeight;         // points above the top edge where the descent starts
    Waypoint arrival;          // where the descent ends and the attack loop starts and ends
    float hiddenWait;          // seconds hidden before the descent
    float removalDelay;        // seconds from death to removal at the latest
    const char* music;         // track started 0.6 s after the boss's entry
    const char* animationList; // key of the boss's animation list
};

// The row of a boss kind, or null for any other kind.
const BossProfile* findBossProfile(GameObjectType type);
