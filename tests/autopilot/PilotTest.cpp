#include "autopilot/Pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A ship at rest in the middle of a 320 x 180 field, nose up, full tanks.
PilotView fieldWithShip(float rotation = 0)
{
    PilotView view;
    view.shipInPlay = true;
    view.shipPosition = {160, 90};
    view.shipRotation = rotation;
    view.shipRadius = 10;
    view.field = {320, 180};
    view.fuel = 100;
    view.shields = 100;
    return view;
}

SeenObject seen(SeenKind kind, eng::Vec2 position, eng::Vec2 velocity = {}, float radius = 8)
{
    return {kind, position, velocity, radius, {radius, radius}};
}

TEST(PilotTest, TurnsAndThrustsTowardAnAstronaut)
{
    struct Case {
        const char* name;
        float rotation;
        eng::Vec2 astronaut;
        int turn;
        bool thrust;
    };
    const Case cases[] = {
        {"ahead", 0, {160, 160}, 0, true},
        {"to the right, nose up", 0, {260, 90}, 1, false},
        {"to the left, nose up", 0, {60, 90}, -1, false},
        {"above, nose right", 90, {160, 160}, -1, false},
        {"behind-right, across the wrap", 350, {200, 50}, 1, false},
        {"slightly off the nose", 20, {170, 170}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PilotView view = fieldWithShip(c.rotation);
        view.objects.push_back(seen(SeenKind::Astronaut, c.astronaut));
        Pilot pilot;
        const PilotControls controls = pilot.decide(view);
        EXPECT_EQ(controls.turn, c.turn);
        EXPECT_EQ(controls.thrust, c.thrust);
        EXPECT_FALSE(controls.fire) << "a shot would kill the astronaut";
    }
}

TEST(PilotTest, FuelComesFirstWhenTheTankRunsLow)
{
    // An astronaut a little to the right, fuel further to the left.
    for (const int fuel : {100, 20}) {
        SCOPED_TRACE(fuel);
        PilotView view = fieldWithShip(0);
        view.fuel = fuel;
        view.objects.push_back(seen(SeenKind::Astronaut, {200, 90}));
        view.objects.push_back(seen(SeenKind::FuelPowerUp, {60, 90}));
        Pilot pilot;
        EXPECT_EQ(pilot.decide(view).turn, fuel < Pilot::kLowFuel ? -1 : 1);
    }
}

TEST(PilotTest, LeavesThePathOfAShotOnACollisionCourse)
{
    struct Case {
        const char* name;
        eng::Vec2 shot;
        eng::Vec2 velocity;
        bool evades;
    };
    const Case cases[] = {
        {"from the left, straight at the ship", {100, 90}, {3, 0}, true},
        {"from the right, straight at the ship", {230, 92}, {-3, 0}, true},
        {"from the left, passing well above", {100, 150}, {3, 0}, false},
        {"moving away", {140, 90}, {-3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PilotView view = fieldWithShip(0);
        view.objects.push_back(seen(SeenKind::HostileShot, c.shot, c.velocity, 3));
        Pilot pilot;
        const PilotControls controls = pilot.decide(view);
        // Nose up and the shot coming from the side: thrust straight on is
        // the quickest way out; otherwise the ship waits where it is.
        EXPECT_EQ(controls.thrust, c.evades);
        EXPECT_EQ(controls.turn, 0);
    }
}

// Flies the pilot's controls with the ship's rules (3 degrees a frame, thrust
// from 1 to 2 points a frame along the nose, coasting at 0.98 a frame) while
// a shot flies straight on; the closest they came.
float closestPassFlying(Pilot& pilot, PilotView view, int frames)
{
    float speed = 0;
    eng::Vec2 heading{0, 0};
    float closest = 1e9f;
    for (int frame = 0; frame < frames; ++frame) {
        const PilotControls controls = pilot.decide(view);
        view.shipRotation += 3.0f * float(controls.turn);
        const float r = view.shipRotation * 3.14159265f / 180.0f;
        if (controls.thrust) {
            speed = std::min(std::max(speed, 1.0f) * 1.005f, 2.0f);
            heading = {std::sin(r), std::cos(r)};
        } else {
            speed *= 0.98f;
        }
        view.shipVelocity = heading * speed;
        view.shipPosition = view.shipPosition + view.shipVelocity;
        for (SeenObject& object : view.objects)
            object.position = object.position + object.velocity;
        closest = std::min(closest, (view.objects[0].position - view.shipPosition).length());
    }
    return closest;
}

TEST(PilotTest, GetsOutOfTheWayOfAShotFromAnySide)
{
    struct Case {
        const char* name;
        eng::Vec2 from;
        eng::Vec2 velocity;
    };
    const Case cases[] = {
        {"head on", {160, 170}, {0, -3}},
        {"from behind", {160, 10}, {0, 3}},
        {"from the left", {60, 90}, {3, 0}},
        {"from the lower right", {230, 20}, {-2.1f, 2.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PilotView view = fieldWithShip(0);
        view.objects.push_back(seen(SeenKind::HostileShot, c.from, c.velocity, 3));
        Pilot pilot;
        // Touching: the ship's picture and the shot's, less their empty corners.
        EXPECT_GT(closestPassFlying(pilot, view, 60), (10 + 3) * 0.8f);
    }
}

TEST(PilotTest, FiresAtAnEnemyAheadOnly)
{
    struct Case {
        const char* name;
        std::vector<SeenObject> objects;
        bool fire;
    };
    const Case cases[] = {
        {"enemy ahead", {seen(SeenKind::Enemy, {160, 160})}, true},
        {"boss ahead", {seen(SeenKind::Boss, {160, 160}, {}, 30)}, true},
        {"enemy behind", {seen(SeenKind::Enemy, {160, 20})}, false},
        {"enemy ahead, off the field", {seen(SeenKind::Enemy, {160, 200})}, false},
        {"astronaut in front of the enemy",
         {seen(SeenKind::Enemy, {160, 170}), seen(SeenKind::Astronaut, {160, 130})},
         false},
        {"enemy in front of an astronaut",
         {seen(SeenKind::Enemy, {160, 130}), seen(SeenKind::Astronaut, {160, 170})},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PilotView view = fieldWithShip(0);
        view.objects = c.objects;
        Pilot pilot;
        EXPECT_EQ(pilot.decide(view).fire, c.fire);
    }
}

TEST(PilotTest, LetsGoOfTheTriggerBetweenShots)
{
    PilotView view = fieldWithShip(0);
    view.objects.push_back(seen(SeenKind::Enemy, {160, 160}));
    Pilot pilot;
    EXPECT_TRUE(pilot.decide(view).fire);
    EXPECT_FALSE(pilot.decide(view).fire);
    EXPECT_TRUE(pilot.decide(view).fire);
}

TEST(PilotTest, AttacksABossFromAnotherSideWhileItsGaugeStands)
{
    PilotView view = fieldWithShip(0);
    view.objects.push_back(seen(SeenKind::Boss, {160, 150}, {}, 30));
    view.bossGaugeShown = true;
    view.bossGauge = 20;
    Pilot pilot;
    for (int frame = 0; frame < 2 * Pilot::kShotsBeforeNewApproach + 2; ++frame)
        (void)pilot.decide(view);
    EXPECT_NE(pilot.bossApproach(), 0) << "shots that hurt nothing";

    Pilot hurting;
    for (int frame = 0; frame < 4 * Pilot::kShotsBeforeNewApproach; ++frame) {
        view.bossGauge = 20 - frame / 4; // drops every few shots
        (void)hurting.decide(view);
    }
    EXPECT_EQ(hurting.bossApproach(), 0);

    view.bossGaugeShown = false;
    (void)pilot.decide(view);
    EXPECT_EQ(pilot.bossApproach(), 0) << "the next boss starts straight on";
}

// A boss that opens up, seen right above the ship: open, or shut.
SeenObject openingBoss(eng::Vec2 position, bool shut, eng::Vec2 velocity = {})
{
    SeenObject boss = seen(SeenKind::Boss, position, velocity, 30);
    boss.opensUp = true;
    boss.shut = shut;
    return boss;
}

// It is shot while open, and while it rests shut where it last opened (the
// next opening comes there); shut anywhere else, or on the move, it is not.
TEST(PilotTest, ShootsABossThatOpensUpWhenItIsOpenOrAboutToOpen)
{
    const eng::Vec2 spot{160, 150};
    struct Case {
        const char* name;
        bool seenOpenBefore;
        SeenObject boss;
        bool fire;
    };
    const Case cases[] = {
        {"open", true, openingBoss(spot, false), true},
        {"shut where it opened", true, openingBoss(spot, true), true},
        {"shut elsewhere", true, openingBoss({130, 150}, true), false},
        {"shut on its way", true, openingBoss(spot, true, {1, 0}), false},
        {"shut, never seen open", false, openingBoss({130, 150}, true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PilotView view = fieldWithShip(0);
        view.bossGaugeShown = true;
        view.bossGauge = 100;
        Pilot pilot;
        if (c.seenOpenBefore) {
            view.objects = {openingBoss(spot, false)};
            (void)pilot.decide(view);
            (void)pilot.decide(view); // let go of the trigger
            ASSERT_TRUE(pilot.openingSpot());
            EXPECT_EQ(*pilot.openingSpot(), spot);
        }
        view.shipRotation = std::atan2(c.boss.position.x - 160, c.boss.position.y - 90) * 180 / 3.14159265f;
        view.objects = {c.boss};
        EXPECT_EQ(pilot.decide(view).fire, c.fire);
    }
}

// Shots at a shut boss say nothing about where it can be hurt from.
TEST(PilotTest, ShotsAtAShutBossDoNotChangeTheApproach)
{
    PilotView view = fieldWithShip(0);
    view.bossGaugeShown = true;
    view.bossGauge = 100;
    view.objects = {openingBoss({160, 150}, true)};
    Pilot pilot;
    for (int frame = 0; frame < 4 * Pilot::kShotsBeforeNewApproach; ++frame)
        (void)pilot.decide(view);
    EXPECT_EQ(pilot.bossApproach(), 0);
}

// While it is shut and touring, the pilot waits below where it opens, not
// off to the side away from it.
TEST(PilotTest, WaitsBelowWhereTheBossOpensWhileItTours)
{
    PilotView view = fieldWithShip(0);
    view.bossGaugeShown = true;
    view.bossGauge = 100;
    view.objects = {openingBoss({160, 150}, false)};
    Pilot pilot;
    (void)pilot.decide(view);
    view.shipPosition = {250, 150};
    view.objects = {openingBoss({48, 44}, true, {-2, 0})};
    const PilotControls controls = pilot.decide(view);
    EXPECT_EQ(controls.turn, -1) << "down and to the left, under the opening spot";
    EXPECT_FALSE(controls.fire);
}

TEST(PilotTest, HoldsNothingWhileTheShipIsOutOfPlay)
{
    PilotView view = fieldWithShip(0);
    view.shipInPlay = false;
    view.objects.push_back(seen(SeenKind::Enemy, {160, 160}));
    Pilot pilot;
    EXPECT_EQ(pilot.decide(view), PilotControls{});
}

} // namespace
