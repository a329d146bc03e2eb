// The desktop loop's pacing: frames that come about one step apart each run
// exactly one step, whatever their measured jitter; stalls and other display
// rates hand on real time; the sleeping schedule keeps to whole steps.
#include "platform/FramePacer.h"
#include "core/Director.h"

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
        {"late by most of a step, then on time again", false, {1.0, 1.9, 0.1, 1.0}, {1, 1, 1, 1}},
        {"a stall starts a new schedule", false, {1.0, 2.5, 1.0}, {1, 2.5, 1}},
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

// Handed to the director, a minute of frames that start a little or well
// late on the sleeping schedule runs one step in every frame: none runs
// none, none runs two.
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
        // Sleeps overshoot a little; now and then a frame starts well late.
        const double late = frame % 97 == 0 ? 0.6 : frame % 3 == 0 ? 0.03 : 0.002;
        now = 50.0 + (frame + 1 + late) * kStep;
    }
    director.reset();
}

// Only a frame that presenting held to about one step counts as paced by
// the display: a heavy frame on a presenter that claims vsync but did not
// wait would otherwise run the loop early, with no step in the next frame.
TEST(FramePacerTest, TheDisplayPacesOnlyFramesItHeldToAboutOneStep)
{
    const FramePacer pacer(kStep);
    struct Case {
        bool vsync;
        double frameSteps;
        bool paced;
    };
    const Case cases[] = {
        {true, 1.0, true},  {true, 1.05, true}, {true, 0.95, true},  {true, 0.5, false},
        {true, 0.2, false}, {true, 2.0, false}, {false, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pacer.pacedByDisplay(c.vsync, c.frameSteps * kStep), c.paced) << c.vsync << " " << c.frameSteps;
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
