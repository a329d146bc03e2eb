// Where enemies enter and leave the play field, and the paths they fly.
//
// Notation shared by every enemy class: (w, h) the play field in points,
// (bw, bh) the enemy's bounding box when it is placed, f = offsetTag / 100.
// positionTag names the edge it enters from: 1 top, 2 bottom, 3 left, 4 right.
#pragma once

#include "actions/Action.h"
#include "core/Geometry.h"
#include "render/Animation.h"

#include <array>
#include <optional>
#include <span>

// How far a point lies beyond an edge: `boxHalves` half box sizes plus
// `margin` points outwards, and `along` points along the edge (x for the top
// and bottom edges, y for the side edges).
struct EdgeGap {
    float boxHalves = 1;
    float margin = 10;
    float along = 0;
};

namespace EnemyPlacement {

constexpr int kFromTop = 1;
constexpr int kFromBottom = 2;
constexpr int kFromLeft = 3;
constexpr int kFromRight = 4;

// The entry point on the edge named by positionTag, at offsetTag percent
// along it, pushed outwards by `gap`. For the top edge: (f·w + along,
// h + boxHalves·bh/2 + margin). Empty for any other positionTag.
std::optional<eng::Vec2> entryPoint(int positionTag, int offsetTag, eng::Size screen, eng::Size box, EdgeGap gap);
// One gap per edge, in positionTag order: top, bottom, left, right.
using EdgeGaps = std::array<EdgeGap, 4>;
// Puts the node at its entry point for the edge's gap. With no edge to enter
// from it goes beyond the removal margin at the bottom left, so that its
// first step removes it instead of leaving it in play for ever.
void placeAtEntry(eng::Node& enemy, int positionTag, int offsetTag, eng::Size screen, const EdgeGaps& gaps);
// The end of a straight crossing from that edge: beyond the opposite edge,
// by default half the box plus 30 points (10 beyond the removal margin).
std::optional<eng::Vec2> exitPoint(int positionTag, int offsetTag, eng::Size screen, eng::Size box,
                                   EdgeGap gap = {1, 30, 0});

// A straight crossing: start 10 points beyond the entry edge, exit 30 beyond
// the far edge, rotation 180 / 0 / 90 / 270 for positionTag 1 / 2 / 3 / 4
// (the picture faces up at rotation 0). Any other tag: all at (0, 0) and 0.
struct StraightCrossing {
    eng::Vec2 start;
    eng::Vec2 exit;
    float rotation = 0;
};
StraightCrossing straightCrossing(int positionTag, int offsetTag, eng::Size screen, eng::Size box);
// Turns the sprite to its crossing's rotation, then puts it at the start
// measured with its turned bounding box; returns the exit point.
eng::Vec2 placeStraight(eng::Node& enemy, int positionTag, int offsetTag, eng::Size screen);

// (bw/2 + 20, bh/2 + 20): the removal margin.
eng::Size offScreenPadding(eng::Size box);
// True when x <= -px, x >= w + px, y <= -py or y >= h + py.
bool isOutside(eng::Vec2 position, eng::Size padding, eng::Size screen);

// `moves` relative moves that cycle through `pattern`, each `moveSeconds`
// long, in sequence, run together with one playing of travelAnim (left out
// when null). The path of every zigzagging enemy.
eng::RefPtr<eng::FiniteTimeAction> travelPath(std::span<const eng::Vec2> pattern, int moves, float moveSeconds,
                                              eng::Animation* travelAnim);
// The two moves, C and D, of the diagonal zigzag that sways 25 points to
// either side while advancing 25 points a second: downwards for positionTag
// 1, up for 2, rightwards for 3, leftwards for 4. Empty for any other tag.
std::span<const eng::Vec2> diagonalPattern(int positionTag);
// That zigzag as a path: twenty moves C, D, C, D, ... of 1.0 s each, run
// together with one playing of travelAnim. Null for any other positionTag.
eng::RefPtr<eng::FiniteTimeAction> diagonalPath(int positionTag, eng::Animation* travelAnim);
// A straight move from `from` to `to` at `speed` points per second, run
// together with `alongside` (left out when null).
eng::RefPtr<eng::FiniteTimeAction> straightMove(eng::Vec2 from, eng::Vec2 to, float speed,
                                                eng::FiniteTimeAction* alongside);
// One playing of the animation, or null when it is missing.
eng::RefPtr<eng::FiniteTimeAction> playOnce(eng::Animation* animation);

} // namespace EnemyPlacement
