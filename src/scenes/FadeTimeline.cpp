/*
 * Turns the timetable's absolute times into the relative waits that a sequence needs, keeping a
 * running end time.
 */
#include "scenes/FadeTimeline.h"

#include "actions/Actions.h"

#include <algorithm>
#include <vector>

eng::Action* runFadeTimeline(eng::Node* node, std::initializer_list<FadeStep> steps)
{
    if (node == nullptr) return nullptr;
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> parts;
    float time = 0;
    for (const FadeStep& step : steps) {
        if (step.at > time) parts.emplace_back(eng::DelayTime::create(step.at - time));
        if (step.kind == FadeStep::In)
            parts.emplace_back(eng::FadeIn::create(step.duration));
        else
            parts.emplace_back(eng::FadeOut::create(step.duration));
        // A late step pushes the rest back: {0, In, 1} then {0.5, Out, 1} ends at max(1, 0.5) + 1
        // = 2 s.
        time = std::max(time, step.at) + step.duration;
    }
    return node->runAction(eng::Sequence::create(parts).get());
}
