/*
 * Turns a list of legs, waits and calls into one endless boss action. The builder gathers finite
 * steps in flight order and joins them into a sequence, and the loop wraps that sequence and the
 * travel animation each in its own endless repeat. Starting, stepping and stopping the loop are
 * passed on to both.
 */
#include "bosses/BossLoop.h"

#include "manager/GameManager.h"

eng::RefPtr<BossLoop> BossLoop::create(const std::vector<eng::RefPtr<eng::ActionInterval>>& parts)
{
    return eng::createWithInit<BossLoop>(parts);
}

bool BossLoop::init(const std::vector<eng::RefPtr<eng::ActionInterval>>& parts)
{
    for (const eng::RefPtr<eng::ActionInterval>& part : parts) {
        // A part that takes no time would repeat without end inside one step.
        if (!part || !(part->getDuration() > 0)) continue;
        if (eng::RefPtr<eng::RepeatForever> forever = eng::RepeatForever::create(part.get())) parts_.push_back(forever);
    }
    return !parts_.empty();
}

void BossLoop::startWithTarget(eng::Node* target)
{
    eng::Action::startWithTarget(target);
    for (const eng::RefPtr<eng::RepeatForever>& part : parts_)
        part->startWithTarget(target);
}

void BossLoop::stop()
{
    for (const eng::RefPtr<eng::RepeatForever>& part : parts_)
        part->stop();
    eng::Action::stop();
}

void BossLoop::step(float dt)
{
    // Read before any part steps, because a part's step can stop this very loop from inside.
    const unsigned run = runs();
    for (const eng::RefPtr<eng::RepeatForever>& part : parts_) {
        part->step(dt);
        // A weapon call may have ended the fight: the parts were stopped.
        if (runs() != run) return;
    }
}

// The start point only sets the length of the first leg. That length holds on later passes only if
// the last leg ends at the start point again. The grid is kept by reference and must outlive the
// builder.
BossLoopBuilder::BossLoopBuilder(const BossWaypoints& grid, Waypoint start) : grid_(grid), from_(grid.at(start)) {}

BossLoopBuilder& BossLoopBuilder::leg(Waypoint to, float speed)
{
    const eng::Vec2 point = grid_.at(to);
    // 200 points at speed 100 take 2 s; the easing changes the pace within the leg, not its
    // length.
    eng::RefPtr<eng::MoveTo> move = eng::MoveTo::create(GameManager::durationBetweenPoints(from_, point, speed), point);
    steps_.push_back(eng::EaseIn::create(move.get(), kEaseRate));
    from_ = point;
    return *this;
}

BossLoopBuilder& BossLoopBuilder::leg(Waypoint to, float speed, eng::FiniteTimeAction* alongside)
{
    leg(to, speed);
    // Replaces the step just added rather than adding one, so the sequence waits for the pair as a
    // whole.
    if (alongside) steps_.back() = eng::Spawn::create({steps_.back().get(), alongside});
    return *this;
}

BossLoopBuilder& BossLoopBuilder::wait(float seconds) { return then(eng::DelayTime::create(seconds).get()); }

BossLoopBuilder& BossLoopBuilder::then(eng::FiniteTimeAction* action)
{
    if (action) steps_.push_back(eng::RefPtr(action));
    return *this;
}

eng::RefPtr<BossLoop> BossLoopBuilder::build(eng::Animation* travelAnim) const
{
    eng::RefPtr<eng::Animate> travel = travelAnim ? eng::Animate::create(travelAnim) : nullptr;
    return buildBeside(travel.get());
}

eng::RefPtr<BossLoop> BossLoopBuilder::buildBeside(eng::ActionInterval* travel) const
{
    std::vector<eng::RefPtr<eng::ActionInterval>> parts;
    // The animation goes in first, so in each step it advances before the legs and their weapon
    // calls.
    if (travel) parts.emplace_back(travel);
    if (!steps_.empty()) parts.push_back(eng::Sequence::create(steps_));
    return BossLoop::create(parts);
}
