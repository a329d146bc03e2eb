// The kinds of hostile shot, keyed by the shot's node tag. The shooter only
// picks the tag; the tag alone fixes the heading relative to the sprite's
// rotation, the speed, the damage and, for boss shots, the sound made at launch.
#pragma once

struct EnemyShotKind {
    int tag;
    const char* picture;     // sprite frame the shooter gives the shot
    float speed;             // points per frame (Mastermind's intact volley flies slower)
    float headingOffset;     // degrees added to the rotation to give the heading
    bool fixedHeading;       // heading 0 whatever the rotation (the stationary beam)
    int damage;              // taken by the ship while it overlaps the shot
    const char* launchSound; // null: the shooter makes its own sound
};

// The kind for a node tag, or null for a tag no shooter uses.
const EnemyShotKind* findEnemyShotKind(int tag);
