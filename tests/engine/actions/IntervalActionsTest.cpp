/*
 * Checks actions that change a value over time: moves, turns, scaling, fades, blinking and the
 * easing wrappers. Three parameterised fixtures take their cases from tables, each holding what to
 * build and what to expect. A test puts a probe in its starting state, runs the action, steps the
 * clock at 1/60 s and compares values on the way within a tolerance, but the end state exactly.
 * Separate tests cover restarting, zero or negative durations, early stops and refused arguments.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// One 1.0 s action: the value it drives, read at the midpoint (step 30)
// and at the end (step 60, when it must also be done).
struct IntervalCase {
    const char* name;
    // Puts the node in its starting state; has to run before the action starts, because the action
    // takes its start value from the node.
    std::function<void(eng::Node&)> setUp;
    // Builds a new action for each test, so no running state is shared through the table.
    std::function<eng::RefPtr<eng::Action>()> make;
    std::function<float(const eng::Node&)> read;
    float midpoint;
    float end;
};

float x(const eng::Node& n) { return n.getPosition().x; }
float y(const eng::Node& n) { return n.getPosition().y; }
float rotation(const eng::Node& n) { return n.getRotation(); }
float scaleX(const eng::Node& n) { return n.getScaleX(); }
float scaleY(const eng::Node& n) { return n.getScaleY(); }
float opacity(const eng::Node& n) { return n.getOpacity(); }

void at(eng::Node& n, float px, float py) { n.setPosition(px, py); }

// RotateTo takes the shorter way and may leave the range of one turn meanwhile: 350 to 10 passes
// 360 at the midpoint yet ends on 10, not 370. From 725, five degrees past two turns, it goes down
// through 722.5 and ends on 0. RotateBy keeps its full signed angle: 30 - 400 = -370. ScaleBy
// multiplies, so 2 becomes 6 with 4 halfway. Half of 255 is 127.5, which the fades round to 128.
const IntervalCase kCases[] = {
    {"MoveToX", [](eng::Node& n) { at(n, 10, 20); },
     [] {
         return eng::MoveTo::create(1, {110, -20});
     },
     x, 60, 110},
    {"MoveToY", [](eng::Node& n) { at(n, 10, 20); },
     [] {
         return eng::MoveTo::create(1, {110, -20});
     },
     y, 0, -20},
    {"MoveByX", [](eng::Node& n) { at(n, 10, 20); },
     [] {
         return eng::MoveBy::create(1, {-30, 7});
     },
     x, -5, -20},
    {"MoveByY", [](eng::Node& n) { at(n, 10, 20); },
     [] {
         return eng::MoveBy::create(1, {-30, 7});
     },
     y, 23.5f, 27},
    {"RotateToTurnsTheShortWayUp", [](eng::Node& n) { n.setRotation(350); },
     [] { return eng::RotateTo::create(1, 10); }, rotation, 360, 10},
    {"RotateToTurnsTheShortWayDown", [](eng::Node& n) { n.setRotation(10); },
     [] { return eng::RotateTo::create(1, 350); }, rotation, 0, 350},
    {"RotateToFromBeyondOneTurn", [](eng::Node& n) { n.setRotation(725); }, [] { return eng::RotateTo::create(1, 0); },
     rotation, 722.5f, 0},
    {"RotateToHalfTurn", [](eng::Node& n) { n.setRotation(0); }, [] { return eng::RotateTo::create(1, 180); }, rotation,
     90, 180},
    {"RotateBy", [](eng::Node& n) { n.setRotation(30); }, [] { return eng::RotateBy::create(1, -400); }, rotation, -170,
     -370},
    {"ScaleToUniform", [](eng::Node& n) { n.setScale(1); }, [] { return eng::ScaleTo::create(1, 3); }, scaleY, 2, 3},
    {"ScaleToSeparate", [](eng::Node& n) { n.setScale(2); }, [] { return eng::ScaleTo::create(1, 0, 4); }, scaleX, 1,
     0},
    {"ScaleByMultiplies", [](eng::Node& n) { n.setScale(2); }, [] { return eng::ScaleBy::create(1, 3, 0.5f); }, scaleX,
     4, 6},
    {"FadeInFromCurrent", [](eng::Node& n) { n.setOpacity(0); }, [] { return eng::FadeIn::create(1); }, opacity, 128,
     255},
    {"FadeOut", [](eng::Node& n) { n.setOpacity(255); }, [] { return eng::FadeOut::create(1); }, opacity, 128, 0},
    {"FadeTo", [](eng::Node& n) { n.setOpacity(200); }, [] { return eng::FadeTo::create(1, 100); }, opacity, 150, 100},
};

// The test parameter is one row of the table, so each row runs and is reported as a test of its
// own.
class IntervalAction : public EngineFixture, public ::testing::WithParamInterface<IntervalCase> {};

} // namespace

TEST_P(IntervalAction, ReachesItsMidpointAndEndsExactlyOnItsEndState)
{
    const IntervalCase& c = GetParam();
    auto p = addProbe();
    c.setUp(*p);
    p->runAction(c.make().get());
    runSteps(30);
    // Halfway values come from float arithmetic on the elapsed time, so they get a tolerance; the
    // end value below does not.
    EXPECT_NEAR(c.read(*p), c.midpoint, 1e-3f);
    // 59 steps in all, one short of the second, so the action must still be running.
    runSteps(29);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    runSteps(1);
    EXPECT_EQ(c.read(*p), c.end);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

// Names each test after its row instead of a number; the names therefore have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Actions, IntervalAction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, MoveStartsFromThePositionWhenTheActionStarts)
{
    auto p = addProbe();
    auto move = eng::MoveTo::create(1, {100, 0});
    // Set after the action is created but before it runs: 75 is halfway from 50 to 100, where a
    // start read at creation would give 50.
    p->setPosition(50, 0);
    p->runAction(move.get());
    runSteps(30);
    EXPECT_NEAR(p->getPosition().x, 75, 1e-3);
    // Run again: starts over from where it is now.
    p->runAction(move.get());
    runSteps(30);
    // The second run sets out from 75, so its midpoint is (75 + 100) / 2 = 87.5.
    EXPECT_NEAR(p->getPosition().x, 87.5, 1e-3);
}

TEST_F(EngineFixture, ZeroOrNegativeDurationEndsOnTheFirstStep)
{
    auto p = addProbe();
    p->runAction(eng::MoveTo::create(0, {5, 5}).get());
    // A negative duration counts as none: the whole 45 degrees are applied in one step, beside the
    // move started above.
    p->runAction(eng::RotateBy::create(-2, 45).get());
    runSteps(1);
    EXPECT_EQ(p->getPosition(), (eng::Vec2{5, 5}));
    EXPECT_EQ(p->getRotation(), 45);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

namespace {

struct BlinkCase {
    bool startVisible;
    std::vector<bool> visibleAfterStep; // steps 1..12 of a 0.2 s, 2-blink action
};

class BlinkAction : public EngineFixture, public ::testing::WithParamInterface<BlinkCase> {};

} // namespace

// 0.2 s is 12 steps: two slices of 6, each flipped for its first half. Steps
// sample the end of their time, so the first slice shows its flip on steps
// 1-2 (its start, time 0, is never drawn) and the second on steps 6-8.
TEST_P(BlinkAction, FlipsForTheFirstHalfOfEachSliceAndRestores)
{
    const BlinkCase& c = GetParam();
    auto p = addProbe();
    p->setVisible(c.startVisible);
    p->runAction(eng::Blink::create(0.2f, 2).get());
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i) {
        runSteps(1);
        // Sampled after every single step, since a wrong boundary between shown and hidden would
        // shift the pattern by just one entry.
        seen.push_back(p->isVisible());
    }
    EXPECT_EQ(seen, c.visibleAfterStep);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

// The second row is the first with every value inverted, because blinking flips the starting state
// rather than hiding the node. Step 12 is the end of the action and already shows the restored
// state.
INSTANTIATE_TEST_SUITE_P(
    Actions, BlinkAction,
    ::testing::Values(BlinkCase{true, {false, false, true, true, true, false, false, false, true, true, true, true}},
                      BlinkCase{false,
                                {true, true, false, false, false, true, true, true, false, false, false, false}}));

TEST_F(EngineFixture, BlinkStoppedEarlyRestoresTheStartingVisibility)
{
    auto p = addProbe();
    p->runAction(eng::Blink::create(2.0f, 10).get())->setTag(3);
    // Ten blinks in 2 s make slices of 12 steps, flipped for the first 6, so after two steps the
    // node is hidden.
    runSteps(2);
    // Stops the test here if the node is not hidden, as the check after the stop would then prove
    // nothing.
    ASSERT_FALSE(p->isVisible());
    p->stopActionByTag(3);
    EXPECT_TRUE(p->isVisible());
}

namespace {

struct EaseCase {
    const char* name;
    // Wraps the given action in the easing under test and returns the wrapper, which is what the
    // test runs.
    std::function<eng::RefPtr<eng::ActionInterval>(eng::ActionInterval*)> ease;
    float atQuarter; // progress after 0.25 s of 1 s
    float atHalf;
};

class EaseAction : public EngineFixture, public ::testing::WithParamInterface<EaseCase> {};

} // namespace

TEST_P(EaseAction, BendsTheProgressAndEndsExactly)
{
    const EaseCase& c = GetParam();
    auto p = addProbe();
    p->runAction(c.ease(eng::MoveBy::create(1, {100, 0}).get()).get());
    runSteps(15);
    // The move is 100 units long, so x reads directly as progress in percent.
    EXPECT_NEAR(p->getPosition().x, 100 * c.atQuarter, 1e-2);
    runSteps(15);
    EXPECT_NEAR(p->getPosition().x, 100 * c.atHalf, 1e-2);
    runSteps(30);
    EXPECT_EQ(p->getPosition().x, 100);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

// With rate 2, EaseIn squares the time: 0.25 becomes 0.0625. EaseOut takes the root: 0.25 becomes
// 0.5 and 0.5 becomes 0.7071. EaseInOut squares within each half: 0.5 * (2 * 0.25)^2 = 0.125, and
// it meets the straight line at one half.
INSTANTIATE_TEST_SUITE_P(
    Actions, EaseAction,
    ::testing::Values(
        EaseCase{"EaseIn", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 2); }, 0.0625f, 0.25f},
        EaseCase{"EaseOut", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 2); }, 0.5f, 0.70710678f},
        EaseCase{"EaseInOut", [](eng::ActionInterval* a) { return eng::EaseInOut::create(a, 2); }, 0.125f, 0.5f},
        EaseCase{"EaseOutRate1IsLinear", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 1); }, 0.25f,
                 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseAction, RefusesAMissingActionOrABadRate)
{
    EXPECT_FALSE(eng::EaseIn::create(nullptr, 2));
    // The inner action is valid here, so the refusal can only come from the rate, which has to be
    // above zero.
    EXPECT_FALSE(eng::EaseOut::create(eng::DelayTime::create(1).get(), 0));
    EXPECT_FALSE(eng::EaseInOut::create(eng::DelayTime::create(1).get(), -1));
}
