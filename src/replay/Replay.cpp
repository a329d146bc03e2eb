/*
 * Compares level starts field by field and adds up a run's steps over its segments.
 */
#include "replay/Replay.h"

bool ReplayLevelStart::operator==(const ReplayLevelStart& o) const
{
    // A field added to ReplayLevelStart must be added here too, or two starts that differ only in
    // it compare equal, and with them their segments.
    return area == o.area && level == o.level && score == o.score && lives == o.lives && autofire == o.autofire &&
           bossLife == o.bossLife && showBossLife == o.showBossLife && panicMode == o.panicMode &&
           intruderAlert == o.intruderAlert && random[0] == o.random[0] && random[1] == o.random[1] &&
           windowWidth == o.windowWidth && windowHeight == o.windowHeight && followsOn == o.followsOn &&
           startedInStep == o.startedInStep && controls == o.controls;
}

std::uint64_t Replay::totalSteps() const
{
    std::uint64_t steps = 0;
    for (const ReplaySegment& segment : segments)
        steps += segment.steps;
    return steps;
}
