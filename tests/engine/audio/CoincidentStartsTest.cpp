/*
 * Checks the record that lets a sound started again almost at once join the one already playing.
 * Starts are noted with a file, a sound id and a time; a query for a file and a moment returns the
 * id to join, or 0 when a new start is needed.
 */
#include "audio/CoincidentStarts.h"

#include <gtest/gtest.h>

namespace {

using eng::CoincidentStarts;

TEST(CoincidentStarts, SameFileWithinTheWindowJoinsTheFirstStart)
{
    struct Case {
        const char* what;
        const char* file;
        std::uint64_t now;
        unsigned expected;
    };
    // With a window of 4, a start at 100 can be joined from 100 to 103; 104 is already outside.
    CoincidentStarts starts(4);
    starts.started("hit.wav", 7, 100);
    const Case cases[] = {
        {"at the same moment", "hit.wav", 100, 7},    {"just inside the window", "hit.wav", 103, 7},
        {"at the window's end", "hit.wav", 104, 0},   {"later", "hit.wav", 500, 0},
        {"a clock that went back", "hit.wav", 99, 0}, {"another file", "shot.wav", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(starts.playing(c.file, c.now), c.expected) << c.what;
}

TEST(CoincidentStarts, ALaterStartReplacesTheEarlierOne)
{
    CoincidentStarts starts(1);
    starts.started("hit.wav", 1, 10);
    starts.started("hit.wav", 2, 11);
    EXPECT_EQ(starts.playing("hit.wav", 11), 2u);
    // Time 10 lies before the replacing start at 11, and the earlier start at 10 is no longer
    // kept.
    EXPECT_EQ(starts.playing("hit.wav", 10), 0u);
}

TEST(CoincidentStarts, StoppedOrForgottenSoundsStartAnew)
{
    CoincidentStarts starts(1);
    starts.started("hit.wav", 1, 10);
    starts.started("shot.wav", 2, 10);
    starts.started("boom.wav", 0, 10); // nothing played: nothing to join
    starts.stopped(1);
    // An id that was never started must be ignored.
    starts.stopped(99);
    starts.forget("shot.wav");
    EXPECT_EQ(starts.playing("hit.wav", 10), 0u);
    EXPECT_EQ(starts.playing("shot.wav", 10), 0u);
    EXPECT_EQ(starts.playing("boom.wav", 10), 0u);
}

} // namespace
