#include "autopilot/Pilot.h"

#include "core/DetMath.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kPi = 3.14159265358979f;
// The ship's flight, as the controls drive it: degrees per frame, points per frame.
constexpr float kTurnRate = 3.0f;
constexpr float kMinThrustSpeed = 1.0f;
constexpr float kMaxSpeed = 2.0f;
constexpr float kThrustGain = 1.005f;
constexpr float kCoastDecay = 0.98f;
constexpr float kShotSpeed = 6.0f;
// Thrust is held only while the nose is this close to the wanted heading, so
// the ship does not run off sideways while it turns.
constexpr float kThrustCone = 50.0f;
// Within this the nose is left alone: the ship squares its rotation to ten
// degrees when no turn is held.
constexpr float kTurnDeadband = 4.0f;
// Pictures have transparent corners: the part of the half-size that hurts.
constexpr float kBodyShare = 0.8f;
// Of a box, all of it can hurt: wide pictures fill their corners with arms.
constexpr float kBoxShare = 1.0f;
// Closer than this to an edge counts as a shave.
constexpr float kEdgeRoom = 6.0f;
// Only an edge reached this soon counts: later on there is time to turn.
constexpr int kEdgeFrames = 50;
// Escape headings tried, evenly spread.
constexpr int kEscapeHeadings = 12;
// Frames between two samples of a path.
constexpr int kSampleFrames = 2;
// An attacker stays this far off and lets its shots do the work.
constexpr float kStandOff = 90.0f;
constexpr float kFireRange = 220.0f;
// A target further than this (beyond its picture's edge) is shot, not fled.
constexpr float kShootFirstDistance = 30.0f;
// Close enough to a boss approach point to start shooting.
constexpr float kOnStation = 25.0f;
// Half the size of the small box some bosses can only be hurt through.
constexpr float kCoreRadius = 8.0f;
constexpr float kStationMargin = 12.0f;
// A boss moving faster than this (points per frame) is touring, not attacking.
constexpr float kBossTouring = 0.3f;
// A shut boss resting this close to where it last opened is about to open.
constexpr float kOpeningSpotRadius = 6.0f;
// The least room an approach point needs between it and the boss's picture.
constexpr float kStationGap = 28.0f;
// Approach points around a boss: where to aim from its centre and where to
// wait from that aim point.
struct Approach {
    eng::Vec2 aim;
    eng::Vec2 station;
    bool hasStation;
};
constexpr Approach kApproaches[] = {
    {{0, 0}, {0, 0}, false},  {{-5, -26}, {0, -55}, true}, // the box below the body, from underneath
    {{0, 0}, {-90, 0}, true}, {{0, 0}, {90, 0}, true},     {{0, 0}, {0, 70}, true},
};
constexpr int kApproachCount = int(std::size(kApproaches));
static_assert(kApproachCount == Pilot::kBossApproaches);

float dot(eng::Vec2 a, eng::Vec2 b) { return a.x * b.x + a.y * b.y; }

// Rotation (degrees clockwise from up) that points from `from` to `to`.
float rotationTowards(eng::Vec2 from, eng::Vec2 to)
{
    const float degrees = eng::atan2(to.x - from.x, to.y - from.y) * 180.0f / kPi;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// The signed turn from `from` to `to`, in -180..180 (positive: clockwise).
float turnBetween(float from, float to)
{
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

eng::Vec2 noseDirection(float rotation)
{
    const float r = rotation * kPi / 180.0f;
    return {eng::sin(r), eng::cos(r)};
}

bool isHostile(SeenKind kind)
{
    return kind == SeenKind::Enemy || kind == SeenKind::Boss || kind == SeenKind::HostileShot;
}
bool isShootable(SeenKind kind) { return kind == SeenKind::Enemy || kind == SeenKind::Boss; }
bool isPickup(SeenKind kind)
{
    return kind == SeenKind::Astronaut || kind == SeenKind::FuelPowerUp || kind == SeenKind::PowerUp;
}

bool onField(const PilotView& view, eng::Vec2 p)
{
    return p.x >= 0 && p.y >= 0 && p.x <= view.field.width && p.y <= view.field.height;
}

eng::Vec2 clampToField(const PilotView& view, eng::Vec2 p, float margin)
{
    return {std::clamp(p.x, margin, std::max(margin, view.field.width - margin)),
            std::clamp(p.y, margin, std::max(margin, view.field.height - margin))};
}

// Where a point moving with `velocity` will be when something travelling at
// `speed` from `from` reaches it (two rounds of the usual estimate).
eng::Vec2 leadPoint(eng::Vec2 from, eng::Vec2 target, eng::Vec2 velocity, float speed)
{
    eng::Vec2 p = target;
    for (int i = 0; i < 2; ++i)
        p = target + velocity * ((p - from).length() / speed);
    return p;
}

} // namespace

float Pilot::clearance(const PilotView& view, const Plan& plan, const SeenObject* ignored) const
{
    eng::Vec2 position = view.shipPosition;
    float speed = view.shipVelocity.length();
    eng::Vec2 direction = speed > 0 ? view.shipVelocity * (1.0f / speed) : noseDirection(view.shipRotation);
    float rotation = view.shipRotation;
    float worst = std::numeric_limits<float>::max();
    for (int frame = 1; frame <= kHorizonFrames; ++frame) {
        bool thrusting = false;
        if (plan.thrustRotation) {
            const float turn = turnBetween(rotation, *plan.thrustRotation);
            rotation += std::clamp(turn, -kTurnRate, kTurnRate);
            thrusting = std::abs(turn) < kThrustCone;
        }
        if (thrusting) {
            speed = std::min(std::max(speed, kMinThrustSpeed) * kThrustGain, kMaxSpeed);
            direction = noseDirection(rotation);
        } else {
            speed *= kCoastDecay;
        }
        position = clampToField(view, position + direction * speed, 0);
        if (frame % kSampleFrames != 0) continue;
        // Edges are where enemies come in, and a ship pressed against one
        // can only get away in half the directions.
        const float edge =
            std::min({position.x, position.y, view.field.width - position.x, view.field.height - position.y});
        if (frame <= kEdgeFrames) worst = std::min(worst, edge - kEdgeRoom + float(frame) * 0.05f);
        for (const SeenObject& object : view.objects) {
            if (!isHostile(object.kind) || &object == ignored) continue;
            const eng::Vec2 there = object.position + object.velocity * float(frame);
            // Distance to the hurting part of the picture's box: wide
            // pictures (a boss with its arms out) are not round.
            const eng::Vec2 half = object.halfSize * kBoxShare;
            const eng::Vec2 outside{std::max(0.0f, std::abs(there.x - position.x) - half.x),
                                    std::max(0.0f, std::abs(there.y - position.y) - half.y)};
            const float safe = view.shipRadius * kBodyShare + kMargin;
            // A shave later on counts for a little less: there is time to react.
            worst = std::min(worst, outside.length() - safe + float(frame) * 0.05f);
        }
    }
    return worst;
}

void Pilot::trackBossGauge(const PilotView& view)
{
    if (!view.bossGaugeShown) {
        lastBossGauge_ = -1;
        shotsAtBoss_ = 0;
        bossApproach_ = 0;
        hurtsByApproach_.fill(0);
        return;
    }
    if (lastBossGauge_ >= 0 && view.bossGauge < lastBossGauge_) {
        shotsAtBoss_ = 0;
        ++hurtsByApproach_[std::size_t(bossApproach_)];
    }
    lastBossGauge_ = view.bossGauge;
    if (shotsAtBoss_ >= kShotsBeforeNewApproach) {
        // Back to the approach that has hurt it most, unless that is the one
        // failing now: then the next one gets its turn.
        const auto best = std::max_element(hurtsByApproach_.begin(), hurtsByApproach_.end());
        const int bestApproach = int(best - hurtsByApproach_.begin());
        bossApproach_ =
            *best > 0 && bestApproach != bossApproach_ ? bestApproach : (bossApproach_ + 1) % kApproachCount;
        shotsAtBoss_ = 0;
    }
}

void Pilot::trackOpeningSpot(const PilotView& view)
{
    if (!view.bossGaugeShown) {
        openingSpot_.reset();
        return;
    }
    for (const SeenObject& object : view.objects)
        if (object.kind == SeenKind::Boss && !object.shut && object.velocity.length() <= kBossTouring)
            openingSpot_ = object.position;
}

bool Pilot::aboutToOpen(const SeenObject& boss) const
{
    if (boss.velocity.length() > kBossTouring) return false;
    return !openingSpot_ || (boss.position - *openingSpot_).length() <= kOpeningSpotRadius;
}

bool Pilot::worthShooting(const SeenObject& boss) const { return !boss.shut || aboutToOpen(boss); }

bool Pilot::lineOfFire(const PilotView& view) const
{
    // The first object the shot would meet along the nose decides.
    const eng::Vec2 nose = noseDirection(view.shipRotation);
    const SeenObject* first = nullptr;
    float firstDistance = kFireRange;
    for (const SeenObject& object : view.objects) {
        if (!isShootable(object.kind) && object.kind != SeenKind::Astronaut) continue;
        if (!onField(view, object.position)) continue;
        const eng::Vec2 aim = leadPoint(view.shipPosition, object.position, object.velocity, kShotSpeed);
        const eng::Vec2 rel = aim - view.shipPosition;
        const float along = dot(rel, nose);
        if (along <= 0 || along >= firstDistance) continue;
        const float across = std::abs(rel.x * nose.y - rel.y * nose.x);
        if (across > object.radius * kBodyShare + 2.0f) continue;
        first = &object;
        firstDistance = along;
    }
    // A shut boss turns the shot away.
    return first != nullptr && isShootable(first->kind) && worthShooting(*first);
}

Pilot::Intent Pilot::keepAway(const PilotView& view, const SeenObject& target, eng::Vec2 aim) const
{
    // Well off to the side away from it, facing where it will be attacked.
    eng::Vec2 wait{target.position.x > view.field.width / 2 ? view.field.width * 0.15f : view.field.width * 0.85f,
                   view.field.height / 2};
    if (target.opensUp && openingSpot_) wait = clampToField(view, *openingSpot_ + eng::Vec2{0, -85}, kStationMargin);
    Intent intent;
    intent.faceRotation = rotationTowards(view.shipPosition, wait);
    intent.thrust = (wait - view.shipPosition).length() > kOnStation;
    if (!intent.thrust) intent.faceRotation = rotationTowards(view.shipPosition, aim);
    intent.fire = lineOfFire(view);
    return intent;
}

Pilot::Intent Pilot::attack(const PilotView& view, const SeenObject& target)
{
    const Approach& approach = kApproaches[target.kind == SeenKind::Boss ? bossApproach_ : 0];
    const eng::Vec2 aim = leadPoint(view.shipPosition, target.position + approach.aim, target.velocity, kShotSpeed);
    Intent intent;
    intent.faceRotation = rotationTowards(view.shipPosition, aim);
    const float distance = (aim - view.shipPosition).length();
    const float error = std::abs(turnBetween(view.shipRotation, intent.faceRotation));
    // An approach aims at a small box, straight on at the whole picture.
    const float aimRadius = approach.hasStation ? kCoreRadius : target.radius * kBodyShare + 2.0f;
    const float tolerance = std::clamp(eng::atan2(aimRadius, distance) * 180.0f / kPi, 2.0f, 20.0f);
    const bool onTarget = error < tolerance && distance < kFireRange;
    // A boss that will stay shut for a while is left alone, like a touring one.
    if (target.kind == SeenKind::Boss && !worthShooting(target)) return keepAway(view, target, aim);
    if (approach.hasStation) {
        const eng::Vec2 station = target.position + approach.aim + approach.station;
        // The boss keeps moving: head for where the station will be.
        const eng::Vec2 ahead =
            clampToField(view, leadPoint(view.shipPosition, station, target.velocity, kMaxSpeed), kStationMargin);
        // No room between the boss and the edge: wait well off to one side.
        const float gap = std::abs(ahead.y - target.position.y) - target.halfSize.y * kBodyShare;
        const float gapX = std::abs(ahead.x - target.position.x) - target.halfSize.x * kBodyShare;
        // A boss on the move is closed and touring: keep away until it stops.
        const bool touring = target.velocity.length() > kBossTouring;
        if (std::max(gap, gapX) < kStationGap || touring) return keepAway(view, target, aim);
        if ((ahead - view.shipPosition).length() > kOnStation) {
            intent.faceRotation = rotationTowards(view.shipPosition, ahead);
            intent.thrust = true;
            intent.fire = (onTarget && worthShooting(target)) || lineOfFire(view);
            return intent;
        }
    }
    intent.thrust = !approach.hasStation && distance > kStandOff && error < 30.0f;
    intent.fire = (onTarget && worthShooting(target)) || lineOfFire(view);
    // Shots at a shut boss say nothing about the approach.
    intent.atBoss = target.kind == SeenKind::Boss && onTarget && !target.shut;
    // Facing it and shooting, a target still well away is dealt with by the
    // shots; only what else comes near is worth leaving for.
    if (error < kThrustCone && (target.position - view.shipPosition).length() > kShootFirstDistance + target.radius) {
        intent.shooting = &target;
    }
    return intent;
}

Pilot::Intent Pilot::chooseIntent(const PilotView& view)
{
    const SeenObject* pickup = nullptr;
    const SeenObject* target = nullptr;
    float pickupScore = std::numeric_limits<float>::max();
    float targetDistance = std::numeric_limits<float>::max();
    for (const SeenObject& object : view.objects) {
        if (!onField(view, object.position)) continue;
        const float distance = (object.position - view.shipPosition).length();
        if (isPickup(object.kind)) {
            const bool wantFuel = object.kind == SeenKind::FuelPowerUp && view.fuel < kLowFuel;
            const float score = wantFuel ? distance * 0.25f : distance;
            if (score < pickupScore) {
                pickup = &object;
                pickupScore = score;
            }
        } else if (isShootable(object.kind)) {
            // A boss that cannot be hurt now: anything else comes first.
            const bool touringBoss = object.kind == SeenKind::Boss && !worthShooting(object);
            const float score = touringBoss ? distance + 1000.0f : distance;
            if (score < targetDistance) {
                target = &object;
                targetDistance = score;
            }
        }
    }
    Intent intent;
    // An open boss is the moment the fight is won in: only fuel running low
    // comes first.
    const bool lowFuelPickup = pickup != nullptr && pickup->kind == SeenKind::FuelPowerUp && view.fuel < kLowFuel;
    if (target != nullptr && target->opensUp && !target->shut && !lowFuelPickup) return attack(view, *target);
    if (pickup != nullptr) {
        const eng::Vec2 meet = leadPoint(view.shipPosition, pickup->position, pickup->velocity, 1.6f);
        intent.faceRotation = rotationTowards(view.shipPosition, meet);
        intent.thrust = true;
        intent.fire = lineOfFire(view);
        return intent;
    }
    if (target != nullptr) return attack(view, *target);
    // Nothing in sight: wait near the middle, where every edge is far.
    const eng::Vec2 middle{view.field.width / 2, view.field.height / 2};
    intent.faceRotation = rotationTowards(view.shipPosition, middle);
    const bool there = (middle - view.shipPosition).length() < 40.0f;
    intent.thrust = !there;
    if (there) intent.faceRotation = view.shipRotation;
    return intent;
}

PilotControls Pilot::decide(const PilotView& view)
{
    if (!view.shipInPlay) {
        triggerHeld_ = false;
        return {};
    }
    trackBossGauge(view);
    trackOpeningSpot(view);
    Intent intent = chooseIntent(view);
    Plan wanted{intent.thrust ? std::optional<float>(intent.faceRotation) : std::nullopt};
    // A blinking ship cannot be hurt: the time to attack without looking out.
    if (!view.shipBlinking && clearance(view, wanted, intent.shooting) < 0) {
        // The wanted path comes too close: of the paths that keep clear, the
        // one nearest the wanted heading; if none does, the clearest.
        float bestScore = -std::numeric_limits<float>::max();
        Plan best = wanted;
        for (int i = -1; i < kEscapeHeadings; ++i) {
            Plan plan;
            if (i >= 0) plan.thrustRotation = float(i) * 360.0f / kEscapeHeadings;
            const float c = clearance(view, plan, nullptr);
            const float turn =
                plan.thrustRotation ? std::abs(turnBetween(view.shipRotation, *plan.thrustRotation)) : 0.0f;
            const float score = c >= 0 ? 1000.0f - turn : c;
            if (score > bestScore) {
                bestScore = score;
                best = plan;
            }
        }
        if (best.thrustRotation) {
            intent.faceRotation = *best.thrustRotation;
            intent.thrust = true;
        } else {
            intent.thrust = false;
        }
        intent.fire = lineOfFire(view);
        intent.atBoss = false;
    }
    PilotControls controls;
    const float turn = turnBetween(view.shipRotation, intent.faceRotation);
    if (turn > kTurnDeadband) controls.turn = 1;
    if (turn < -kTurnDeadband) controls.turn = -1;
    controls.thrust = intent.thrust && std::abs(turn) < kThrustCone;
    // A single shot needs the trigger let go in between.
    controls.fire = intent.fire && !triggerHeld_;
    triggerHeld_ = controls.fire;
    if (controls.fire && intent.atBoss) ++shotsAtBoss_;
    return controls;
}
