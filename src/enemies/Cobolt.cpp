/*
 * Weaves across the field from its entry edge while a repeating timer fires pairs of shots. The
 * position tag picks one course row, which supplies the rotation, the zigzag and the muzzle
 * points, so path and shots agree on the direction. placeOnScreen uses the row to build the path,
 * and shoot looks it up again for each pair.
 */
#include "enemies/Cobolt.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"

#include <array>
#include <cmath>

namespace {

constexpr float kShootSeconds = 1.5f;
constexpr int kMoves = 20;
constexpr float kMoveSeconds = 1.5f;
constexpr EnemyShooting::ShooterShot kShot{12010, "SFX_INSECTIDROID_WEAPON_A"};

// Per entry edge: rotation, the zigzag's two moves C and D, and where the two
// shots leave from relative to the (whole-number) centre.
struct CoboltCourse {
    float rotation;
    std::array<eng::Vec2, 2> pattern;
    std::array<eng::Vec2, 2> muzzles;
};
// Rows must stay in the order of the entry tags from kFromTop to kFromRight, because courseFor
// indexes by the difference.
constexpr CoboltCourse kCourses[] = {
    {180, {{{25, -50}, {-25, -50}}}, {{{10, -18}, {-8, -18}}}}, // from the top
    {0, {{{-25, 50}, {25, 50}}}, {{{-9, 18}, {9, 18}}}},        // from the bottom
    {90, {{{50, 25}, {50, -25}}}, {{{18, 10}, {18, -8}}}},      // from the left
    {270, {{{-50, -25}, {-50, 25}}}, {{{-18, 9}, {-18, -9}}}},  // from the right
};

// Null for a tag outside the four edges; placeOnScreen then sets no path and shoot fires nothing.
const CoboltCourse* courseFor(int positionTag)
{
    if (positionTag < EnemyPlacement::kFromTop || positionTag > EnemyPlacement::kFromRight) return nullptr;
    return &kCourses[positionTag - EnemyPlacement::kFromTop];
}

// Half the box beyond every edge.
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}};

} // namespace

eng::RefPtr<Cobolt> Cobolt::create() { return eng::createWithInit<Cobolt>(); }

Cobolt::Cobolt() : Enemy(findEnemyProfile(kObjectTypeCobolt)) {}

bool Cobolt::init()
{
    if (!Enemy::init()) return false;
    schedule(&Cobolt::shoot, kShootSeconds);
    return true;
}

void Cobolt::placeOnScreen()
{
    if (const CoboltCourse* course = courseFor(getPositionTag())) {
        setRotation(course->rotation);
        setTravelSequence(
            EnemyPlacement::travelPath(course->pattern, kMoves, kMoveSeconds, animationAlongMove()).get());
    }
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, kEntryGaps);
}

void Cobolt::shoot(float dt)
{
    (void)dt;
    const eng::Vec2 at{std::trunc(getPosition().x), std::trunc(getPosition().y)};
    setPosition(at);
    const CoboltCourse* course = courseFor(getPositionTag());
    if (!course) return;
    // Entering from the top, a centre of (100.7, 400.2) becomes (100, 400), and the shots leave
    // from (110, 382) and (92, 382).
    const std::array<EnemyShooting::Launch, 2> pair{
        {{at + course->muzzles[0], getRotation()}, {at + course->muzzles[1], getRotation()}}};
    EnemyShooting::fire(*this, kShot, pair);
}
