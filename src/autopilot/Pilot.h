// The autopilot's flying: from one frame's view of the field it chooses the
// controls to hold. It looks a second ahead along straight lines (every object
// keeps the motion it showed last frame) and:
//   - keeps clear of every hostile object and shot whose path comes too close,
//     picking the escape heading that turns least and stays clearest;
//   - otherwise flies into astronauts and power-ups (fuel first when the tank
//     runs low), shooting what lines up on the way;
//   - otherwise turns to face the nearest enemy or boss where its shot will
//     meet it, and fires. A boss whose gauge does not drop while being shot
//     is attacked from another side, at the small box below its body, until
//     one works (the one that has hurt it most is tried again first): some
//     bosses only take damage there. A boss that opens up
//     is shot while it shows its open face, and while it rests shut where
//     it last opened (its next opening comes there, and the shots are on
//     their way when it does), and open it comes before any pick-up but
//     fuel running low; shut anywhere else it is left alone.
// It keeps a little memory between frames (trigger, boss approach, where
// the boss opens) and nothing else, so the same views give the same controls.
#pragma once

#include "autopilot/PilotView.h"

#include <array>
#include <optional>

class Pilot {
  public:
    // Frames looked ahead when judging a path: a second and a half, enough
    // to see a chaser coming while there is still time to turn away.
    static constexpr int kHorizonFrames = 90;
    // Extra room kept beyond the touching distance, in points.
    static constexpr float kMargin = 5.0f;
    // Below this fuel a fuel power-up comes before everything else.
    static constexpr int kLowFuel = 50;
    // Shots at a boss without its gauge dropping before the approach changes.
    static constexpr int kShotsBeforeNewApproach = 12;

    PilotControls decide(const PilotView& view);

    // Which way the boss is attacked from: 0 straight at it, then from below
    // at its core, from the left, from the right and from above. After a
    // failing one the pilot goes back to the one that has hurt it most.
    static constexpr int kBossApproaches = 5;
    [[nodiscard]] int bossApproach() const { return bossApproach_; }
    // Where the boss was last seen open and at rest; none before that.
    [[nodiscard]] std::optional<eng::Vec2> openingSpot() const { return openingSpot_; }

  private:
    // A way to fly for the next frames: thrust along a rotation, or coast.
    struct Plan {
        std::optional<float> thrustRotation; // none: coast
        float clearance = 0;                 // closest shave over the horizon, points beyond safe
    };
    struct Intent {
        float faceRotation = 0; // where to point the nose
        bool thrust = false;
        bool fire = false;
        bool atBoss = false;                  // the fire is aimed at a boss from where the approach wants it
        const SeenObject* shooting = nullptr; // the target being shot down, if it is far enough to wait for
    };

    // Leaves `ignored` (may be null) out of the reckoning.
    [[nodiscard]] float clearance(const PilotView& view, const Plan& plan, const SeenObject* ignored) const;
    [[nodiscard]] Intent chooseIntent(const PilotView& view);
    [[nodiscard]] Intent attack(const PilotView& view, const SeenObject& target);
    [[nodiscard]] Intent keepAway(const PilotView& view, const SeenObject& target, eng::Vec2 aim) const;
    [[nodiscard]] bool lineOfFire(const PilotView& view) const;
    void trackBossGauge(const PilotView& view);
    void trackOpeningSpot(const PilotView& view);
    // A shut boss that rests where it last opened, or one not yet seen open.
    [[nodiscard]] bool aboutToOpen(const SeenObject& boss) const;
    // Shots now may hurt the boss (open, or about to open).
    [[nodiscard]] bool worthShooting(const SeenObject& boss) const;

    bool triggerHeld_ = false;
    int lastBossGauge_ = -1;
    int shotsAtBoss_ = 0;
    int bossApproach_ = 0;
    std::array<int, kBossApproaches> hurtsByApproach_{}; // gauge drops seen under each approach
    std::optional<eng::Vec2> openingSpot_;
};
