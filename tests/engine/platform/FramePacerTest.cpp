// The desktop loop's pacing: frames that come about one step apart each run
// exactly one step, whatever their measured jitter; stalls and other display
// rates hand on real time; the sleeping schedule keeps to whole steps.
#include "core/Director.h"
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using eng::FramePacer;

constexpr double kStep = 1.0 / 60.0;

TEST(FramePacerTest, FramesAboutOneStepApartEachRunOneStep)
{
    struct Case {
        const char* what;
        bool vsync;
        std::vector<double> gaps;  // between frame starts, in steps
        std::vector<double> given; // game time handed on, in steps (after the first frame)
    };
    const Case cases[] = {
        {"sleeping loop with jitter", false, {1.0, 0.99, 1.02, 0.97, 1.0}, {1, 1, 1, 1, 1}},
        {"a stall", false, {1.0, 2.5, 1.0}, {1, 2.5, 1}},
        {"59.94 Hz vsync", true, {1.001, 1.001, 1.001}, {1, 1, 1}},
        {"75 Hz vsync runs on real time", true, {0.8, 0.8}, {0.8, 0.8}},
        {"120 Hz vsync runs on real time", true, {0.5, 0.5}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kStep);
        double now = 1000.0;
        EXPECT_DOUBLE_EQ(pacer.frameStarted(now, c.vsync), kStep);
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            now += c.gaps[i] * kStep;
            EXPECT_NEAR(pacer.frameStarted(now, c.vsync), c.given[i] * kStep, 1e-9) << "frame " << i;
        }
    }
}

// Handed to the director, a minute of jittery frames runs one step in every
// frame: none runs none, none runs two.
TEST(FramePacerTest, EveryFrameOfAJitteryMinuteAdvancesTheGameOnce)
{
    eng::Director& director = eng::Director::instance();
    director.reset();
    FramePacer pacer(director.getAnimationInterval());
    double now = 50.0;
    std::uint64_t steps = director.getTotalSteps();
    for (int frame = 0; frame < 3600; ++frame) {
        director.runFrame(pacer.frameStarted(now, false));
        const std::uint64_t after = director.getTotalSteps();
        ASSERT_EQ(after - steps, 1u) << "frame " << frame;
        steps = after;
        now += kStep * (frame % 3 == 0 ? 1.03 : 0.985);
    }
    director.reset();
}

TEST(FramePacerTest, TheSleepScheduleKeepsToWholeStepsAndRestartsAfterFallingBehind)
{
    FramePacer pacer(kStep);
    pacer.frameStarted(10.0, false);
    EXPECT_DOUBLE_EQ(pacer.nextFrameAt(), 10.0 + kStep);
    pacer.frameStarted(10.0 + kStep * 1.2, false); // woke late: the schedule holds
    EXPECT_NEAR(pacer.nextFrameAt(), 10.0 + 2 * kStep, 1e-9);
    pacer.frameStarted(10.0 + kStep * 5, false); // far behind: a new schedule
    EXPECT_NEAR(pacer.nextFrameAt(), 10.0 + 6 * kStep, 1e-9);
    pacer.restart();
    pacer.frameStarted(20.0, false);
    EXPECT_NEAR(pacer.nextFrameAt(), 20.0 + kStep, 1e-9);
}

} // namespace
