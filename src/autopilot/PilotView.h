// What the autopilot sees of a level in one frame, as a player would: the
// objects on the field with where they are, how big their pictures are and
// how they have moved since the frame before, and the HUD's gauges. It holds
// no hit points, no entry list and nothing about what comes next.
#pragma once

#include "core/Geometry.h"

#include <vector>

enum class SeenKind {
    Enemy,       // can be shot down
    Boss,        // can be shot down, where its gauge says it is hurt
    HostileShot, // hurts, cannot be shot
    Astronaut,   // fly into it
    FuelPowerUp, // fly into it, most of all when the tank runs low
    PowerUp,     // shields, autofire, extra life
};

struct SeenObject {
    SeenKind kind = SeenKind::Enemy;
    eng::Vec2 position;   // the picture's centre
    eng::Vec2 velocity;   // points per frame, from the last two frames
    float radius = 0;     // half the picture's larger side
    eng::Vec2 halfSize;   // half the picture's width and height
    bool opensUp = false; // a boss whose picture shows when shots hurt it
    bool shut = false;    // such a boss, showing its shut face: shots are turned away
};

struct PilotView {
    bool shipInPlay = false;   // the ship is on the field and answers the controls
    bool shipBlinking = false; // just arrived or just hit: nothing can hurt it for now
    eng::Vec2 shipPosition;
    eng::Vec2 shipVelocity;
    float shipRadius = 0;
    float shipRotation = 0; // degrees clockwise from straight up
    eng::Size field;        // the play field in points
    int fuel = 0;           // the HUD gauges, 0..100
    int shields = 0;
    bool bossGaugeShown = false;
    int bossGauge = 0;
    std::vector<SeenObject> objects;
};

// The controls a player holds during one frame.
struct PilotControls {
    int turn = 0; // -1 left, +1 right
    bool thrust = false;
    bool fire = false;
    constexpr bool operator==(const PilotControls&) const = default;
};
