// A node's fades on a timetable: each step fades in or out at a given time
// (seconds from the start of the timeline) over a given length (0 = at
// once). The steps become one sequence of waits and fades, so a node runs
// its whole timetable as a single action.
#pragma once

#include "actions/Action.h"
#include "core/Node.h"

#include <initializer_list>

struct FadeStep {
    enum Kind { In, Out };
    float at = 0; // seconds from the start; steps in order of time
    Kind kind = In;
    float duration = 0; // seconds; 0 = at once
};

// Runs the timetable on node and returns the running action (borrowed), or
// null for a null node. A step that starts before the previous one ended
// starts as soon as that one ends.
eng::Action* runFadeTimeline(eng::Node* node, std::initializer_list<FadeStep> steps);
