// The numbers and rules that set the ordinary enemies apart in the parts of
// their life they share: what they start with, how a hit counts, the sounds
// of damage and death, what a death leaves behind and how the travel
// animation runs. Enemy's state machine reads the row; a class adds only
// the behaviour that is its own.
#pragma once

#include "objects/GameObjectType.h"

// How a hit that the enemy accepts counts.
enum class HitRule {
    kDoubleDamage,  // two damage steps (30), death once health is down to 0
    kSingleStep,    // one damage step (15), or death once health is down to 0
    kShipTouchEnds, // the ship's touch counts too and ends it at once; a shot costs 30
};

// What a death leaves where the enemy died.
enum class DeathDrop {
    kPowerUpByChance, // the power-up drop rule
    kNothing,
    kOwnRelease, // the class's own release, after the points picture
};

// How the travel animation runs while the enemy travels.
enum class TravelAnimation {
    kNone,              // none is loaded: the move alone
    kOnceAlongMove,     // played once, inside the path or move that the class builds
    kRepeated,          // 2^32 - 1 passes beside the move, each ending on its last picture
    kRepeatedRestoring, // the same, each pass going back to the picture it started from
    kForever,           // played for as long as it travels, beside the move
};

struct EnemyProfile {
    GameObjectType type;
    int health;
    int damagePower;           // what the ship takes when it touches the enemy
    int scoreValue;            // added once, at death
    int pixelSpeed;            // points per second, for the classes that move at it
    const char* animationList; // key of the enemy's animation list
    const char* damageSound;   // each damage step
    const char* deathSound;
    HitRule hit;
    DeathDrop drop;
    TravelAnimation travel;
    bool hidesWhenIdle; // false: kStateIdle leaves it shown
};

// The row of an ordinary enemy kind, or null for any other kind.
const EnemyProfile* findEnemyProfile(GameObjectType type);
