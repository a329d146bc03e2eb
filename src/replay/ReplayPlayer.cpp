#include "replay/ReplayPlayer.h"

#include "core/Director.h"
#include "core/Scheduler.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/DisplayMetrics.h"
#include "manager/GameManager.h"
#include "replay/ReplayState.h"

#include <string>

// Hands over the input that arrived while a step ran at the point the
// autopilot (which is where such input comes from) runs: first in the step.
class ReplayPlayer::Feeder : public eng::Node {
  public:
    static constexpr int kUpdatePriority = -2000;
    explicit Feeder(ReplayPlayer& player) : player_(player) {}
    void update(float) override { player_.feed(true); }

  private:
    ReplayPlayer& player_;
};

namespace {

// The scale the run's touches were made at: the play field of the window
// its first level was recorded in, which is the field the whole replay plays on.
int recordedScale(const Replay& replay)
{
    if (replay.segments.empty()) return 1;
    const ReplayLevelStart& first = replay.segments.front().start;
    return DisplayMetrics::forWindow({float(first.windowWidth), float(first.windowHeight)}).scale;
}

std::string levelName(int area, int level) { return std::to_string(area) + "-" + std::to_string(level); }

std::string describeStart(const ReplayLevelStart& s)
{
    return levelName(s.area, s.level) + " with score " + std::to_string(s.score) + ", " + std::to_string(s.lives) +
           " lives";
}

} // namespace

ReplayPlayer::ReplayPlayer(Replay replay)
    : replay_(std::move(replay)), total_(replay_.totalSteps()), recordedScale_(recordedScale(replay_))
{
}

ReplayPlayer::~ReplayPlayer() { stop(); }

std::uint64_t ReplayPlayer::segmentStart(std::size_t index) const
{
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < index && i < replay_.segments.size(); ++i)
        start += replay_.segments[i].steps;
    return start;
}

void ReplayPlayer::attach()
{
    if (attached_) return;
    attached_ = true;
    keysBefore_ = eng::KeyboardControls::instance().table();
    eng::Director& director = eng::Director::instance();
    director.setStepHooks([this] { beforeStep(); }, [this] { afterStep(); });
    GameManager::sharedGameManager()->setRunObserver(this);
    feeder_ = eng::RefPtr<Feeder>(new Feeder(*this));
    feeder_->init();
    director.getScheduler().scheduleUpdate(feeder_.get(), Feeder::kUpdatePriority, false);
}

void ReplayPlayer::stop()
{
    if (!attached_) return;
    attached_ = false;
    eng::Director& director = eng::Director::instance();
    director.setStepHooks(nullptr, nullptr);
    director.getScheduler().unscheduleUpdate(feeder_.get());
    feeder_ = nullptr;
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getRunObserver() == this) manager->setRunObserver(nullptr);
    manager->setReplayTouchLayout(std::nullopt);
    eng::KeyboardControls::instance().setTable(keysBefore_);
}

// Before the level's scene is built: its controller lays its touch controls
// out as they were, and the recorded keys drive what they drove.
void ReplayPlayer::applyControls(const ReplayControls& controls) const
{
    eng::KeyboardControls::instance().setTable(controls.keys);
    GameManager::sharedGameManager()->setReplayTouchLayout(controls.touch);
}

void ReplayPlayer::start()
{
    if (replay_.segments.empty()) {
        done_ = true;
        return;
    }
    attach();
    startFresh(0);
}

bool ReplayPlayer::skipToNextLevel()
{
    if (segment_ + 1 >= replay_.segments.size()) return false;
    // The level skipped counts as the record has it.
    const ReplaySegment& skipped = replay_.segments[segment_];
    if (!segmentRated_ && skipped.stars > 0) {
        ++levelsCleared_;
        stars_ += skipped.stars;
    }
    done_ = false;
    divergence_.reset();
    ended_.reset();
    startFresh(segment_ + 1);
    return true;
}

// What a new launch does to reach a level: nothing held, nothing paused,
// the counters of the record, a fresh game scene.
void ReplayPlayer::startFresh(std::size_t index)
{
    const ReplaySegment& segment = replay_.segments[index];
    eng::KeyboardControls::instance().releaseAll();
    applyControls(segment.start.controls);
    eng::Director::instance().resume();
    GameManager* manager = GameManager::sharedGameManager();
    replaystate::applyCounters(segment.start);
    played_ = segmentStart(index);
    inputSegment_ = index;
    inputIndex_ = 0;
    nextStart_ = index;
    freshStart_ = true;
    manager->runSceneWithID(kGameScene);
    freshStart_ = false;
    if (nextStart_ == index) diverge("the recorded level " + describeStart(segment.start) + " did not start");
    // A level the record saw start inside a step counts that step as its
    // first; here it starts between steps.
    if (segment.start.startedInStep) ++played_;
}

void ReplayPlayer::levelStarting(bool followsOn)
{
    if (done_) return;
    if (nextStart_ >= replay_.segments.size()) {
        // A level replay ends where the next level starts.
        if (replay_.kind == Replay::Kind::Level && !replay_.end.endedByEvent()) {
            finishAtEnd();
            return;
        }
        diverge("a level started after the last one recorded");
        return;
    }
    const ReplaySegment& segment = replay_.segments[nextStart_];
    if (freshStart_) {
        replaystate::applyRandom(segment.start);
    } else {
        const ReplayLevelStart now = replaystate::levelStartNow(followsOn);
        if (!segment.start.followsOn || played_ != segmentStart(nextStart_)) {
            diverge("level " + levelName(now.area, now.level) + " started at a step the record does not have it");
            return;
        }
        if (!replaystate::samePlay(now, segment.start)) {
            diverge("level " + describeStart(now) + " started where the record has " + describeStart(segment.start));
            return;
        }
    }
    segment_ = nextStart_++;
    nextCheck_ = 0;
    segmentRated_ = false;
}

void ReplayPlayer::levelRated(int stars)
{
    if (done_) return;
    ++levelsCleared_;
    stars_ += stars;
    segmentRated_ = true;
}

void ReplayPlayer::runEnded(RunEnd how)
{
    if (done_) return;
    ended_ = how;
    finishAtEnd();
}

ReplayEnd ReplayPlayer::endNow() const
{
    const GameManager* manager = GameManager::sharedGameManager();
    ReplayEnd end;
    end.area = manager->getCurrentAreaA();
    end.level = manager->getCurrentAreaB();
    end.score = manager->getCurrentScore();
    end.lives = manager->getCurrentLives();
    end.levelsCleared = levelsCleared_;
    end.stars = stars_;
    end.gameOver = ended_ == RunEnd::GameOver;
    end.finished = ended_ == RunEnd::Finished;
    end.left = ended_ == RunEnd::Left;
    return end;
}

// The end of the record (or the run's own end) is reached: it must be the
// end the record has, at the step it has it.
void ReplayPlayer::finishAtEnd()
{
    const ReplayEnd now = endNow();
    const ReplayEnd& want = replay_.end;
    if (played_ != total_) {
        diverge("the run ended at a step the record does not end");
        return;
    }
    if (!(now == want)) {
        diverge("the run ended in " + levelName(now.area, now.level) + " with score " + std::to_string(now.score) +
                ", " + std::to_string(now.lives) + " lives, " + std::to_string(now.levelsCleared) +
                " levels cleared; the record has " + levelName(want.area, want.level) + " with score " +
                std::to_string(want.score) + ", " + std::to_string(want.lives) + " lives, " +
                std::to_string(want.levelsCleared) + " levels cleared");
        return;
    }
    done_ = true;
}

void ReplayPlayer::diverge(std::string what)
{
    if (done_) return;
    const GameManager* manager = GameManager::sharedGameManager();
    divergence_ = Divergence{played_, manager->getCurrentAreaA(), manager->getCurrentAreaB(), std::move(what)};
    done_ = true;
}

void ReplayPlayer::deliverDue()
{
    if (done_) return;
    feed(false);
    // A resumed level starts afresh where the record has it, once the
    // level before it has had all its input.
    if (nextStart_ < replay_.segments.size() && nextStart_ > 0 && !replay_.segments[nextStart_].start.followsOn &&
        played_ == segmentStart(nextStart_) && inputSegment_ == nextStart_) {
        startFresh(nextStart_);
        feed(false);
    }
    if (played_ == total_ && inputSegment_ >= replay_.segments.size() && !replay_.end.endedByEvent() &&
        replay_.kind == Replay::Kind::Game)
        finishAtEnd();
}

void ReplayPlayer::beforeStep()
{
    if (done_) return;
    if (played_ > total_) {
        diverge("the run went on past the end of the record");
        return;
    }
    deliverDue();
}

// Everything due by now in the order it arrived; between steps only what
// arrived between steps (the in-step input waits for the feeder).
void ReplayPlayer::feed(bool inStep)
{
    while (!done_ && inputSegment_ < replay_.segments.size()) {
        const ReplaySegment& segment = replay_.segments[inputSegment_];
        if (inputIndex_ >= segment.inputs.size()) {
            // The next level's input waits until that level has started
            // (its start is what moves nextStart_ past it).
            if (inputSegment_ + 1 < replay_.segments.size() && nextStart_ <= inputSegment_ + 1) {
                if (nextStart_ == inputSegment_ + 1 && !replay_.segments[nextStart_].start.followsOn &&
                    played_ >= segmentStart(nextStart_))
                    ++inputSegment_; // the resume below starts it
                return;
            }
            ++inputSegment_;
            inputIndex_ = 0;
            continue;
        }
        const ReplayInput& input = segment.inputs[inputIndex_];
        const std::uint64_t at = segmentStart(inputSegment_) + input.step;
        if (at > played_ || (input.inStep && !inStep)) return;
        ++inputIndex_;
        delivering_ = true;
        deliver(input);
        delivering_ = false;
    }
}

void ReplayPlayer::deliver(const ReplayInput& input)
{
    using K = ReplayInput::Kind;
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    const eng::Vec2 at = onScreen({input.x, input.y});
    switch (input.kind) {
    case K::KeyDown:
        keys.keyDown(input.key);
        break;
    case K::KeyUp:
        keys.keyUp(input.key);
        break;
    case K::GamepadDown:
        keys.gamepadButton(eng::GamepadButton(input.code), true);
        break;
    case K::GamepadUp:
        keys.gamepadButton(eng::GamepadButton(input.code), false);
        break;
    case K::StickX:
        keys.gamepadStickX(input.x);
        break;
    case K::PointerMoved:
        keys.pointerMoved(at);
        break;
    case K::TouchBegan:
        touches.touchBegan(input.code, at);
        break;
    case K::TouchMoved:
        touches.touchMoved(input.code, at);
        break;
    case K::TouchEnded:
        touches.touchEnded(input.code, at);
        break;
    case K::TouchCancelled:
        touches.touchCancelled(input.code, at);
        break;
    case K::ReleaseAll:
        keys.releaseAll();
        break;
    case K::Foreground:
        GameManager::sharedGameManager()->pause();
        break;
    }
}

// A finger or the pointer was recorded in window pixels, on the play field
// magnified by the recording window's scale; a watch may show that field
// magnified otherwise (as far as it fits the viewer's window). Both anchor
// the field at the window's bottom-left corner, so the point scaled by the
// ratio lands on the same spot of the field. At the recorded scale (the
// verifier, the simulator, a watch in a window that magnifies alike) it goes
// in untouched.
eng::Vec2 ReplayPlayer::onScreen(eng::Vec2 recorded) const
{
    const int now = GameManager::sharedGameManager()->scaleFactor();
    if (now == recordedScale_) return recorded;
    const double by = double(now) / double(recordedScale_);
    return {float(double(recorded.x) * by), float(double(recorded.y) * by)};
}

void ReplayPlayer::afterStep()
{
    if (done_) return;
    ++played_;
    if (segment_ >= replay_.segments.size()) return;
    const ReplaySegment& segment = replay_.segments[segment_];
    const std::uint64_t relative = played_ - segmentStart(segment_);
    while (nextCheck_ < segment.checks.size() && segment.checks[nextCheck_].step < relative)
        ++nextCheck_;
    if (nextCheck_ < segment.checks.size() && segment.checks[nextCheck_].step == relative) {
        if (segment.checks[nextCheck_].digest != replaystate::digestNow()) {
            diverge("the game's state differs from the record");
            return;
        }
        ++nextCheck_;
    }
}
