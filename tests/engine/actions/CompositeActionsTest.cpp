/*
 * Checks how Sequence, Spawn, Repeat and RepeatForever divide time among their inner actions and
 * how they behave when a callback changes the running actions. Most tests run a composite on a
 * probe node, advance the fixture's clock by whole steps of 1/60 s and compare positions, logged
 * callbacks and the number of running actions. Step counts are often split just before an expected
 * end, so that ending one step early or late fails. One test steps a sequence directly, without
 * the node's action handling, to jump over several parts at once.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

#include <algorithm>

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// Makes n separate action objects, since each part of a sequence carries its own running state.
std::vector<eng::RefPtr<eng::FiniteTimeAction>> moves(int n, eng::Vec2 delta)
{
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(eng::MoveBy::create(1.0f, delta));
    return out;
}

} // namespace

TEST_F(EngineFixture, TwelveRelativeMovesEndAtTwelveSecondsOnTheEndPoint)
{
    auto p = addProbe();
    const eng::Vec2 delta{3.7f, -1.3f};
    p->setPosition(0.1f, 0.2f);
    eng::Vec2 end = p->getPosition();
    // Adds the delta twelve times in float, as the chained moves do. A single 12 * delta could
    // round differently, and the final comparison is exact.
    for (int i = 0; i < 12; ++i)
        end = end + delta;
    p->runAction(eng::Sequence::create(moves(12, delta)).get());
    runSteps(60);
    EXPECT_EQ(p->getPosition(), (eng::Vec2{0.1f, 0.2f} + delta));
    // 60 + 659 = 719 steps, one short of the 720 that make twelve seconds, so rounding must not
    // have ended the sequence yet.
    runSteps(659);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    runSteps(1);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    EXPECT_EQ(p->getPosition(), end);
}

TEST_F(EngineFixture, RepeatedRelativeMovesDoNotDrift)
{
    auto forever = addProbe();
    auto counted = addProbe();
    forever->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f, {1.5f, 0}).get()).get());
    counted->runAction(eng::Repeat::create(eng::MoveBy::create(0.5f, {1.5f, 0}).get(), 200).get());
    // A pass of 0.5 s takes 30 steps, so this is 200 passes of 1.5 units: exactly 300. An error of
    // even a tiny fraction per pass would add up and fail the exact comparison.
    runSteps(200 * 30);
    EXPECT_EQ(forever->getPosition().x, 300.0f);
    EXPECT_EQ(counted->getPosition().x, 300.0f);
    EXPECT_EQ(counted->numberOfRunningActions(), 0u);
    EXPECT_EQ(forever->numberOfRunningActions(), 1u);
}

TEST_F(EngineFixture, SequencePartsStartWhenTheirTimeBegins)
{
    auto p = addProbe();
    p->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, {60, 0}),
                                        eng::MoveBy::create(1.0f, {0, 60})})
                     .get());
    // Moved away during the delay: the MoveTo starts from here.
    runSteps(10);
    // Step 10 is still inside the 30-step delay. Had the MoveTo read its start when the sequence
    // began, it would set out from 0 instead of 30.
    p->setPosition(30, 0);
    // Step 45 is 0.25 s into the half-second MoveTo, halfway from 30 to 60, hence 45.
    runSteps(35);
    EXPECT_NEAR(p->getPosition().x, 45, 1e-3);
    runSteps(15);
    EXPECT_EQ(p->getPosition(), (eng::Vec2{60, 0}));
    runSteps(60);
    EXPECT_EQ(p->getPosition(), (eng::Vec2{60, 60}));
}

TEST_F(EngineFixture, NestedSequencesAndSpawnsKeepTheirTiming)
{
    std::vector<std::string> log;
    // Builds a callback that logs its label with the step it ran on, so one log proves both order
    // and timing.
    auto mark = [&log](const char* what) {
        return eng::CallFunc::create(
            [&log, what] { log.push_back(std::string(what) + "@" + std::to_string(enginetest::currentStep())); });
    };
    auto p = addProbe();
    p->runAction(eng::Sequence::create(
                     {
                         eng::Spawn::create({eng::MoveBy::create(1.0f, {60, 0}),
                                             eng::Sequence::create({eng::DelayTime::create(0.25f), mark("inner"),
                                                                    eng::RotateBy::create(0.5f, 90)})}),
                         mark("afterSpawn"),
                         eng::Sequence::create({eng::Sequence::create({eng::DelayTime::create(0.5f), mark("deep")}),
                                                eng::ScaleTo::create(0.5f, 2)}),
                         mark("end"),
                     })
                     .get());
    // The rotation starts after the 0.25 s delay and lasts 0.5 s, so at 0.5 s it is halfway
    // through its 90 degrees.
    runSteps(30);
    EXPECT_NEAR(p->getRotation(), 45, 1e-3);
    runSteps(90);
    // The inner delay of 0.25 s ends on step 15. The spawn lasts as long as its one-second move,
    // to step 60, although its inner sequence ends at 0.75 s. The half-second delay then gives
    // step 90 and the scaling step 120.
    EXPECT_EQ(log, (std::vector<std::string>{"inner@15", "afterSpawn@60", "deep@90", "end@120"}));
    EXPECT_EQ(p->getPosition().x, 60);
    EXPECT_EQ(p->getRotation(), 90);
    EXPECT_EQ(p->getScale(), 2);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(EngineFixture, SpawnLastsAsLongAsItsLongestPart)
{
    auto p = addProbe();
    p->runAction(eng::Spawn::create({eng::MoveTo::create(0.5f, {10, 0}), eng::FadeTo::create(2.0f, 0)}).get());
    runSteps(30);
    EXPECT_EQ(p->getPosition().x, 10);
    // 119 steps in all: the short move is long done, but the two-second fade keeps the spawn
    // running until step 120.
    runSteps(89);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    runSteps(1);
    EXPECT_EQ(p->getOpacity(), 0);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

// One huge step (a stall of the clock, or a composite driven from outside)
// must finish every part it jumps over exactly once, in order.
TEST_F(EngineFixture, BigStepFinishesEveryJumpedPartOnce)
{
    std::vector<std::string> log;
    auto p = addProbe();
    auto seq =
        eng::Sequence::create({eng::MoveBy::create(1, {10, 0}), eng::CallFunc::create([&log] { log.push_back("a"); }),
                               eng::Repeat::create(eng::CallFunc::create([&log] { log.push_back("r"); }).get(), 3),
                               eng::MoveBy::create(1, {0, 10}), eng::CallFunc::create([&log] { log.push_back("b"); }),
                               eng::DelayTime::create(5)});
    // Started and stepped by hand, so the test picks the size of the step itself.
    seq->startWithTarget(p.get());
    // The two moves take 2 s and the callbacks no time, so 2.5 s passes them all and stops half a
    // second into the final delay.
    seq->step(2.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "r", "r", "r", "b"}));
    EXPECT_EQ(p->getPosition(), (eng::Vec2{10, 10}));
    // Covers the 4.5 s left of the delay; the log must not grow, as parts already finished may not
    // run again.
    seq->step(10);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_TRUE(seq->isDone());
}

TEST_F(EngineFixture, RepeatRunsItsInnerActionTheGivenNumberOfTimes)
{
    int calls = 0;
    auto p = addProbe();
    p->runAction(
        eng::Repeat::create(
            eng::Sequence::create({eng::DelayTime::create(0.25f), eng::CallFunc::create([&calls] { ++calls; })}).get(),
            4)
            .get());
    // A pass is 15 steps, so calls fall on steps 15, 30, 45 and 60; step 44 comes just before the
    // third.
    runSteps(44);
    EXPECT_EQ(calls, 2);
    runSteps(16);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    // Another second shows that a finished repeat makes no further calls.
    runSteps(60);
    EXPECT_EQ(calls, 4);
}

// The rounding allowance once grew with the whole repeat's length: at
// 2^32 - 1 passes it spanned hundreds of seconds and no pass ever ran.
TEST_F(EngineFixture, RepeatWithAHugeCountKeepsThePacingOfAShortOne)
{
    // A count that ends within the test, a large one, and the largest value a 32-bit unsigned can
    // hold.
    for (const unsigned times : {8u, 1000000u, 4294967295u}) {
        SCOPED_TRACE(times);
        int calls = 0;
        auto p = addProbe();
        p->runAction(eng::Repeat::create(eng::Sequence::create({eng::DelayTime::create(0.25f),
                                                                eng::CallFunc::create([&calls] { ++calls; })})
                                             .get(),
                                         times)
                         .get());
        std::vector<int> callsAfterSecond;
        for (int second = 0; second < 10; ++second) {
            runSteps(60);
            callsAfterSecond.push_back(calls);
        }
        // Four passes a second; eight passes end the short one after 2 s.
        for (int second = 0; second < 10; ++second)
            EXPECT_EQ(callsAfterSecond[second], std::min(4 * (second + 1), int(std::min(times, 1000u))))
                << "after " << second + 1 << " s";
        EXPECT_EQ(p->numberOfRunningActions(), times == 8u ? 0u : 1u);
        // The callback refers to this round's local counter, so a repeat that is still running
        // must not outlive the round.
        p->stopAllActions();
    }
}

TEST_F(EngineFixture, RepeatForeverCarriesTheLeftoverIntoTheNextPass)
{
    auto p = addProbe();
    // 0.05 s is three steps of 1/60 s; 0.04 s is not a whole number of steps.
    p->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.04f, {4, 0}).get()).get());
    // 0.1 / 0.04 = 2.5 passes of 4 units give 10. If each pass dropped its leftover time, a pass
    // would end only on every third step and the node would be at 8.
    runSteps(6); // 0.1 s: two and a half passes
    EXPECT_NEAR(p->getPosition().x, 10, 1e-3);
}

TEST_F(EngineFixture, CallbackThatStopsItsSequenceEndsItThere)
{
    std::vector<std::string> log;
    auto p = addProbe();
    Probe* raw = p.get();
    p->runAction(eng::Sequence::create({eng::CallFunc::create([&log, raw] {
                                            // Logged before the stop, so the entry shows that the
                                            // callback ran; the part after it must then never
                                            // start, even though no time separates them.
                                            log.push_back("stop");
                                            raw->stopAllActions();
                                        }),
                                        eng::CallFunc::create([&log] { log.push_back("after"); })})
                     .get());
    runSteps(3);
    EXPECT_EQ(log, std::vector<std::string>{"stop"});
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(EngineFixture, CallbackThatRestartsItsSequenceRunsItAgainFromTheStart)
{
    int passes = 0;
    auto p = addProbe();
    Probe* raw = p.get();
    eng::RefPtr<eng::Sequence> seq;
    // The variable is declared before the sequence is built because the callback refers to it, and
    // it has to stay in scope while the steps run.
    seq = eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}), eng::CallFunc::create([&] {
                                     // The first two passes restart the sequence from inside its
                                     // own callback; the third lets it go on.
                                     if (++passes < 3) raw->runAction(seq.get());
                                 }),
                                 eng::MoveBy::create(0.5f, {0, 10})});
    p->runAction(seq.get());
    // Three half-second moves and the last part take 2 s, or 120 steps; the rest is room to show
    // that nothing runs on.
    runSteps(300);
    EXPECT_EQ(passes, 3);
    // Each pass adds 10 to x, but only the third gets as far as the move in y.
    EXPECT_EQ(p->getPosition(), (eng::Vec2{30, 10}));
}

TEST_F(EngineFixture, CallbackThatStartsOtherActionsTakesEffect)
{
    auto p = addProbe();
    Probe* raw = p.get();
    p->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([raw] {
                                            // The stop has to come first, or it would also remove
                                            // the move started on the next line.
                                            raw->stopAllActions();
                                            raw->runAction(eng::MoveBy::create(0.5f, {30, 0}).get());
                                        })})
                     .get());
    // The delay ends at step 30 and the new move needs 30 more, so it has to begin without losing
    // a step.
    runSteps(60);
    EXPECT_EQ(p->getPosition().x, 30);
}

TEST_F(EngineFixture, NullPartsAreLeftOutAndNullInnersRefused)
{
    auto p = addProbe();
    auto seq = eng::Sequence::create({nullptr, eng::MoveBy::create(1, {60, 0}), nullptr});
    // Only the one-second move counts towards the length.
    EXPECT_FLOAT_EQ(seq->getDuration(), 1.0f);
    EXPECT_FALSE(eng::Repeat::create(nullptr, 3));
    EXPECT_FALSE(eng::RepeatForever::create(nullptr));
    EXPECT_EQ(p->runAction(nullptr), nullptr);
    // A sequence without parts is accepted, and must not stay behind as a running action; the
    // count at the end covers it too.
    p->runAction(eng::Sequence::create(std::vector<eng::RefPtr<eng::FiniteTimeAction>>{}).get());
    p->runAction(seq.get());
    runSteps(60);
    EXPECT_EQ(p->getPosition().x, 60);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}
