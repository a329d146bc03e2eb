/*
 * Turns the engine's input callbacks and GameManager's run events into one Replay. A level start
 * appends a segment, input and digests that follow go into the last segment, and the end of the
 * run passes the whole to the finished_ callback. Outside levelStarting() an open run_ has at
 * least one segment, so the other methods test run_ and then use segments.back() directly. step_
 * counts within the last segment and goes back to zero at each level start.
 */
#include "replay/ReplayRecorder.h"

#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/GameManager.h"
#include "replay/ReplayFingerprint.h"
#include "replay/ReplayState.h"

#include <ctime>

ReplayRecorder::ReplayRecorder() = default;

ReplayRecorder::~ReplayRecorder() { detach(); }

void ReplayRecorder::attach()
{
    if (attached_) return;
    attached_ = true;
    eng::KeyboardControls::instance().setObserver(this);
    eng::Director& director = eng::Director::instance();
    director.getTouchDispatcher().setObserver(this);
    director.setStepHooks(nullptr, [this] { stepped(); });
    GameManager::sharedGameManager()->setRunObserver(this);
}

void ReplayRecorder::detach()
{
    if (!attached_) return;
    attached_ = false;
    eng::KeyboardControls::instance().setObserver(nullptr);
    eng::Director& director = eng::Director::instance();
    director.getTouchDispatcher().setObserver(nullptr);
    director.setStepHooks(nullptr, nullptr);
    GameManager* manager = GameManager::sharedGameManager();
    // Another observer may have taken this place since attach(); it is left in.
    if (manager->getRunObserver() == this) manager->setRunObserver(nullptr);
}

std::optional<Replay> ReplayRecorder::current() const
{
    if (!run_) return std::nullopt;
    Replay run = *run_;
    // run_ gets its step count when a segment closes, so the copy of the open level needs it
    // filled in here. The run itself stays open and unchanged.
    run.segments.back().steps = step_;
    run.end = endNow();
    run.recordedAt = std::int64_t(std::time(nullptr));
    return run;
}

void ReplayRecorder::resume(Replay run)
{
    // levelStarting() reads segments.back() of the offered run, so an empty one must not get
    // through. A refused run leaves an earlier offer standing.
    if (run.kind == Replay::Kind::Game && !run.segments.empty() && !run.end.endedByEvent()) resumable_ = std::move(run);
}

void ReplayRecorder::add(ReplayInput input)
{
    // foreground() can be called while detached, and input can come with no run open; both are
    // dropped.
    if (!attached_ || !run_) return;
    // The stamp is the number of steps counted so far in this level. Input after 120 of them gets
    // step 120, and inStep tells input raised inside a step from input between steps with the same
    // count.
    input.step = step_;
    input.inStep = eng::Director::instance().isStepping();
    run_->segments.back().inputs.push_back(std::move(input));
}

namespace {

ReplayInput input(ReplayInput::Kind kind, std::int32_t code = 0, eng::Vec2 at = {})
{
    ReplayInput in;
    in.kind = kind;
    in.code = code;
    in.x = at.x;
    in.y = at.y;
    return in;
}

} // namespace

void ReplayRecorder::foreground() { add(input(ReplayInput::Kind::Foreground)); }

void ReplayRecorder::onKey(const std::string& keyName, bool down)
{
    ReplayInput in = input(down ? ReplayInput::Kind::KeyDown : ReplayInput::Kind::KeyUp);
    in.key = keyName;
    add(std::move(in));
}

void ReplayRecorder::onGamepadButton(eng::GamepadButton button, bool down)
{
    add(input(down ? ReplayInput::Kind::GamepadDown : ReplayInput::Kind::GamepadUp, int(button)));
}

void ReplayRecorder::onGamepadStickX(float x) { add(input(ReplayInput::Kind::StickX, 0, {x, 0})); }

void ReplayRecorder::onPointerMoved(eng::Vec2 world) { add(input(ReplayInput::Kind::PointerMoved, 0, world)); }

void ReplayRecorder::onTouch(TouchPhase phase, int id, eng::Vec2 world)
{
    // Indexed by the phase's number, so the order here must match TouchPhase.
    static constexpr ReplayInput::Kind kKinds[] = {ReplayInput::Kind::TouchBegan, ReplayInput::Kind::TouchMoved,
                                                   ReplayInput::Kind::TouchEnded, ReplayInput::Kind::TouchCancelled};
    add(input(kKinds[int(phase)], id, world));
}

void ReplayRecorder::onReleaseAll() { add(input(ReplayInput::Kind::ReleaseAll)); }

void ReplayRecorder::stepped()
{
    if (!run_) return;
    ++step_;
    // step_ is raised first, so digests fall at steps 60, 120 and so on, not at 0; a level of 150
    // steps gets two.
    if (step_ % replaystate::kCheckInterval == 0)
        run_->segments.back().checks.push_back({step_, replaystate::digestNow()});
}

void ReplayRecorder::closeSegment()
{
    if (run_) run_->segments.back().steps = step_;
}

void ReplayRecorder::levelStarting(bool followsOn)
{
    const ReplayLevelStart start = replaystate::levelStartNow(followsOn);
    if (run_ && !followsOn) {
        // A fresh game scene while a run is open: the old run was left
        // without an end (a level the data lacks sends the game back).
        closeSegment();
        run_->end = endNow();
        run_->end.left = true;
        run_->recordedAt = std::int64_t(std::time(nullptr));
        if (finished_) finished_(*run_);
        run_.reset();
    }
    // Noted before run_ is filled below, after which a run just opened looks like one going on.
    const bool opens = !run_;
    if (run_) {
        closeSegment();
    } else if (resumable_ && !followsOn && replaystate::samePlace(start, resumable_->segments.back().start)) {
        run_ = std::move(resumable_);
    } else {
        run_ = Replay{};
        run_->gameVersion = ReplayFingerprint::gameVersion();
        run_->rulesFingerprint = ReplayFingerprint::rules();
    }
    // An offer lasts for one level start, taken or not. Moving from the optional leaves it
    // engaged, so it needs the reset then too.
    resumable_.reset();
    if (opens && started_) started_();
    ReplaySegment segment;
    segment.start = start;
    run_->segments.push_back(std::move(segment));
    step_ = 0;
}

void ReplayRecorder::levelRated(int stars)
{
    if (run_) run_->segments.back().stars = stars;
}

ReplayEnd ReplayRecorder::endNow() const
{
    const GameManager* manager = GameManager::sharedGameManager();
    ReplayEnd end;
    end.area = manager->getCurrentAreaA();
    end.level = manager->getCurrentAreaB();
    end.score = manager->getCurrentScore();
    end.lives = manager->getCurrentLives();
    if (run_) {
        for (const ReplaySegment& segment : run_->segments) {
            // Zero stars marks a level not rated as won. Segments with 3, 0 and 2 stars give two
            // levels cleared and 5 stars.
            if (segment.stars == 0) continue;
            ++end.levelsCleared;
            end.stars += segment.stars;
        }
    }
    return end;
}

void ReplayRecorder::runEnded(RunEnd how)
{
    if (!run_) return;
    closeSegment();
    run_->end = endNow();
    run_->end.gameOver = how == RunEnd::GameOver;
    run_->end.finished = how == RunEnd::Finished;
    run_->end.left = how == RunEnd::Left;
    run_->recordedAt = std::int64_t(std::time(nullptr));
    // endNow() counts the segments of run_, so it has to come before this move. run_ is emptied
    // before the callback, so current() called from there returns nothing.
    Replay finished = std::move(*run_);
    run_.reset();
    if (finished_) finished_(finished);
}
