#include "enemies/Glider.h"

#include "enemies/EnemyPlacement.h"

#include <array>

namespace {

constexpr int kMoves = 12;
constexpr int kLaunchedByBoss = 6; // placed by its creator, heads for the nearer side edge

// A path repeats four moves three times: straight, swerve, straight, swerve back.
struct GliderCourse {
    float rotation;
    std::array<eng::Vec2, 4> pattern; // S, A, S, B
    float moveSeconds;
};

constexpr GliderCourse kTopDown{180, {{{0, -40}, {30, -40}, {0, -40}, {-30, -40}}}, 1.0f};
constexpr GliderCourse kBottomUp{0, {{{0, 40}, {-30, 40}, {0, 40}, {30, 40}}}, 1.0f};
constexpr GliderCourse kLeftToRight{90, {{{40, 0}, {40, 30}, {40, 0}, {40, -30}}}, 1.0f};
constexpr GliderCourse kRightToLeft{270, {{{-40, 0}, {-40, -30}, {-40, 0}, {-40, 30}}}, 1.0f};
constexpr GliderCourse kBossRightwards{90, {{{40, 0}, {40, 30}, {40, 0}, {40, -30}}}, 0.5f};
constexpr GliderCourse kBossLeftwards{270, {{{-40, 0}, {-40, 30}, {-40, 0}, {-40, -30}}}, 0.5f};

const GliderCourse* courseFor(int positionTag, float x, float screenWidth)
{
    switch (positionTag) {
    case EnemyPlacement::kFromTop:
        return &kTopDown;
    case EnemyPlacement::kFromBottom:
        return &kBottomUp;
    case EnemyPlacement::kFromLeft:
        return &kLeftToRight;
    case EnemyPlacement::kFromRight:
        return &kRightToLeft;
    case kLaunchedByBoss:
        return x > screenWidth / 2 ? &kBossRightwards : &kBossLeftwards;
    default:
        return nullptr;
    }
}

} // namespace

eng::RefPtr<Glider> Glider::create() { return eng::createWithInit<Glider>(); }

Glider::Glider() : Enemy(findEnemyProfile(kObjectTypeGlider)) {}

void Glider::placeOnScreen()
{
    const GliderCourse* course = courseFor(getPositionTag(), getPosition().x, screenSize.width);
    if (!course) {
        // No edge to enter from: put it beyond the removal margin so that
        // its first step removes it instead of leaving it in play for ever.
        const eng::Size pad = offScreenPadding();
        setPosition({-pad.width, -pad.height});
        return;
    }
    setRotation(course->rotation);
    setTravelSequence(
        EnemyPlacement::travelPath(course->pattern, kMoves, course->moveSeconds, animationAlongMove()).get());
    if (getPositionTag() == kLaunchedByBoss) return;
    const eng::Rect box = boundingBox();
    if (auto start = EnemyPlacement::entryPoint(getPositionTag(), getOffsetTag(), screenSize, box.size, EdgeGap{}))
        setPosition(*start);
}
