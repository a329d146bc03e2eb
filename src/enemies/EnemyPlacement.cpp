/*
 * Computes where enemies start and end their flight and builds the actions that carry them there.
 * entryPoint holds the edge geometry; exitPoint reuses it for the opposite edge, and the placing
 * functions feed it the node's current bounding box. The picture and rotation must therefore be
 * final before placeAtEntry measures the node. The removal margin lies between the default start
 * and exit distances, so a new enemy is kept and one that has crossed counts as outside.
 */
#include "enemies/EnemyPlacement.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"

#include <vector>

namespace EnemyPlacement {

// On a 480 by 320 field with a 40 by 40 box, tag 1, offset 50 and the default gap, the point is
// (240, 320 + 20 + 10) = (240, 350). The offset is not clamped, so a value above 100 lies past the
// corner.
std::optional<eng::Vec2> entryPoint(int positionTag, int offsetTag, eng::Size screen, eng::Size box, EdgeGap gap)
{
    const float f = float(offsetTag) / 100.0f;
    const float outX = gap.boxHalves * box.width / 2 + gap.margin;
    const float outY = gap.boxHalves * box.height / 2 + gap.margin;
    switch (positionTag) {
    case kFromTop:
        return eng::Vec2{f * screen.width + gap.along, screen.height + outY};
    case kFromBottom:
        return eng::Vec2{f * screen.width + gap.along, -outY};
    case kFromLeft:
        return eng::Vec2{-outX, f * screen.height + gap.along};
    case kFromRight:
        return eng::Vec2{screen.width + outX, f * screen.height + gap.along};
    default:
        return std::nullopt;
    }
}

std::optional<eng::Vec2> exitPoint(int positionTag, int offsetTag, eng::Size screen, eng::Size box, EdgeGap gap)
{
    // The far edge of an entry from the top is the bottom, and so on.
    constexpr int kOpposite[] = {0, kFromBottom, kFromTop, kFromRight, kFromLeft};
    // Keeps the table index within 1 to 4; entry 0 is just a filler.
    if (positionTag < kFromTop || positionTag > kFromRight) return std::nullopt;
    return entryPoint(kOpposite[positionTag], offsetTag, screen, box, gap);
}

void placeAtEntry(eng::Node& enemy, int positionTag, int offsetTag, eng::Size screen, const EdgeGaps& gaps)
{
    const eng::Size box = enemy.boundingBox().size;
    if (positionTag < kFromTop || positionTag > kFromRight) {
        const eng::Size pad = offScreenPadding(box);
        // isOutside counts the margin itself as outside, so this exact point is enough.
        enemy.setPosition({-pad.width, -pad.height});
        return;
    }
    const EdgeGap gap = gaps[std::size_t(positionTag - kFromTop)];
    if (const std::optional<eng::Vec2> start = entryPoint(positionTag, offsetTag, screen, box, gap))
        enemy.setPosition(*start);
}

StraightCrossing straightCrossing(int positionTag, int offsetTag, eng::Size screen, eng::Size box)
{
    constexpr float kRotation[] = {0, 180, 0, 90, 270};
    const std::optional<eng::Vec2> start = entryPoint(positionTag, offsetTag, screen, box, EdgeGap{});
    const std::optional<eng::Vec2> exit = exitPoint(positionTag, offsetTag, screen, box);
    if (!start || !exit) return {};
    // The index is in range here, because both points exist for tags 1 to 4 alone.
    return {*start, *exit, kRotation[positionTag]};
}

eng::Vec2 placeStraight(eng::Node& enemy, int positionTag, int offsetTag, eng::Size screen)
{
    // The rotation does not depend on the box, so an empty one will do for this first call. The
    // box is measured after the turn: a 60 by 20 picture turned by 90 degrees is 20 wide, so from
    // the left it starts at x = -20 instead of -40.
    enemy.setRotation(straightCrossing(positionTag, offsetTag, screen, {}).rotation);
    const StraightCrossing crossing = straightCrossing(positionTag, offsetTag, screen, enemy.boundingBox().size);
    enemy.setPosition(crossing.start);
    return crossing.exit;
}

eng::Size offScreenPadding(eng::Size box) { return {box.width / 2 + 20, box.height / 2 + 20}; }

bool isOutside(eng::Vec2 position, eng::Size padding, eng::Size screen)
{
    return position.x <= -padding.width || position.x >= screen.width + padding.width ||
           position.y <= -padding.height || position.y >= screen.height + padding.height;
}

eng::RefPtr<eng::FiniteTimeAction> playOnce(eng::Animation* animation)
{
    if (!animation) return nullptr;
    return eng::Animate::create(animation);
}

eng::RefPtr<eng::FiniteTimeAction> travelPath(std::span<const eng::Vec2> pattern, int moves, float moveSeconds,
                                              eng::Animation* travelAnim)
{
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> steps;
    // The test for an empty pattern also keeps the remainder below from dividing by zero.
    for (int i = 0; i < moves && !pattern.empty(); ++i)
        steps.push_back(eng::MoveBy::create(moveSeconds, pattern[std::size_t(i) % pattern.size()]));
    eng::RefPtr<eng::FiniteTimeAction> path = eng::Sequence::create(steps);
    eng::RefPtr<eng::FiniteTimeAction> anim = playOnce(travelAnim);
    if (!anim) return path;
    return eng::Spawn::create({path.get(), anim.get()});
}

std::span<const eng::Vec2> diagonalPattern(int positionTag)
{
    // Static storage keeps the returned span valid after the function ends.
    static constexpr eng::Vec2 kPatterns[][2] = {
        {{25, -25}, {-25, -25}},
        {{-25, 25}, {25, 25}},
        {{25, 25}, {25, -25}},
        {{-25, -25}, {-25, 25}},
    };
    if (positionTag < kFromTop || positionTag > kFromRight) return {};
    return kPatterns[positionTag - kFromTop];
}

eng::RefPtr<eng::FiniteTimeAction> diagonalPath(int positionTag, eng::Animation* travelAnim)
{
    // Each pair of moves cancels its sway and advances 50 points, so the whole path covers 500
    // points in 20 seconds.
    constexpr int kMoves = 20;
    constexpr float kMoveSeconds = 1.0f;
    const std::span<const eng::Vec2> pattern = diagonalPattern(positionTag);
    if (pattern.empty()) return nullptr;
    return travelPath(pattern, kMoves, kMoveSeconds, travelAnim);
}

eng::RefPtr<eng::FiniteTimeAction> straightMove(eng::Vec2 from, eng::Vec2 to, float speed,
                                                eng::FiniteTimeAction* alongside)
{
    // MoveTo begins at the node's own position, so the node must stand at `from` when the action
    // starts, or the real speed will differ from `speed`.
    eng::RefPtr<eng::FiniteTimeAction> move =
        eng::MoveTo::create(GameManager::durationBetweenPoints(from, to, speed), to);
    if (!alongside) return move;
    return eng::Spawn::create({move.get(), alongside});
}

} // namespace EnemyPlacement
