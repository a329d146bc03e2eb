/*
 * Feeds fingers straight into a TouchDispatcher, with no scene or window, and checks which
 * delegates hear of them and in what order. Probes append each call to a shared log, and most
 * tests compare that whole log, so an extra call fails them just as a lost one does. Hooks inside
 * the probes add, remove or destroy delegates while a dispatch is still running. The last test
 * puts an input filter in front of the delegates.
 */
#include "input/TouchDispatcher.h"

#include "input/InputFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Touch;
using eng::TouchDelegate;
using eng::TouchDispatcher;
using eng::Vec2;

using Log = std::vector<std::string>;

// Writes "name:event:finger" for each call and claims fingers as told; a
// hook runs inside each call, to change the dispatcher mid-dispatch.
class Probe : public TouchDelegate {
  public:
    Probe(std::string name, Log& log, bool claims = true) : name_(std::move(name)), log_(log), claims_(claims) {}
    bool onTouchBegan(Touch& t) override
    {
        // The hook runs inside note(), before the claim is returned, so a hook can change the
        // dispatcher before it learns whether this finger was claimed.
        note("began", t);
        return claims_;
    }
    void onTouchMoved(Touch& t) override { note("moved", t); }
    void onTouchEnded(Touch& t) override { note("ended", t); }
    void onTouchCancelled(Touch& t) override { note("cancelled", t); }

    std::function<void()> hook;
    Touch last;

  private:
    void note(const char* event, const Touch& t)
    {
        log_.push_back(name_ + ":" + event + ":" + std::to_string(t.id));
        // A copy, so tests can look at the touch after the dispatch is over.
        last = t;
        // Last on purpose: a hook can read log.back() to see which call it is running in.
        if (hook) hook();
    }
    std::string name_;
    Log& log_;
    bool claims_;
};

class TouchDispatcherTest : public ::testing::Test {
  protected:
    TouchDispatcher touches;
    Log log;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstThenOrderOfRegistration)
{
    // All four decline the finger, so none of them can swallow it and the log shows the full
    // order.
    Probe late("late", log, false), early("early", log, false), tieA("tieA", log, false), tieB("tieB", log, false);
    touches.addTargetedDelegate(&late, 5, true);
    touches.addTargetedDelegate(&tieA, 0, true);
    touches.addTargetedDelegate(&tieB, 0, true);
    touches.addTargetedDelegate(&early, -10, true);
    touches.addTargetedDelegate(&early, -20, true); // already there: ignored
    touches.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"early:began:1", "tieA:began:1", "tieB:began:1", "late:began:1"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimHidesTheFingerFromLaterDelegates)
{
    struct Case {
        const char* what;
        bool firstClaims, firstSwallows;
        Log expected;
    };
    // A claim decides who hears the end of the gesture, and swallowing counts only together with a
    // claim. In the last case first is registered as swallowing but declines, so second still gets
    // the finger and first never hears it end.
    const Case cases[] = {
        {"claims and swallows", true, true, {"first:began:1", "first:ended:1"}},
        {"claims without swallowing",
         true,
         false,
         {"first:began:1", "second:began:1", "first:ended:1", "second:ended:1"}},
        {"declines", false, true, {"first:began:1", "second:began:1", "second:ended:1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        TouchDispatcher dispatcher;
        Probe first("first", log, c.firstClaims), second("second", log);
        dispatcher.addTargetedDelegate(&first, 0, c.firstSwallows);
        dispatcher.addTargetedDelegate(&second, 1, true);
        dispatcher.touchBegan(1, {0, 0});
        dispatcher.touchEnded(1, {0, 0});
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(TouchDispatcherTest, EachFingerGoesToWhoeverClaimedIt)
{
    Probe left("left", log), right("right", log);
    // Two delegates that each claim only fingers on their half of the screen.
    class Half : public TouchDelegate {
      public:
        Half(Probe& probe, bool leftHalf) : probe_(probe), left_(leftHalf) {}
        // The half is tested before the probe is called, so a finger on the other half leaves no
        // trace in the log. For x = 150 the left half compares false with true and declines, while
        // the right half compares false with false and passes the finger on.
        bool onTouchBegan(Touch& t) override { return (t.location.x < 100) == left_ && probe_.onTouchBegan(t); }
        void onTouchMoved(Touch& t) override { probe_.onTouchMoved(t); }
        void onTouchEnded(Touch& t) override { probe_.onTouchEnded(t); }
        void onTouchCancelled(Touch& t) override { probe_.onTouchCancelled(t); }

      private:
        Probe& probe_;
        bool left_;
    } leftHalf(left, true), rightHalf(right, false);
    touches.addTargetedDelegate(&leftHalf, 0, true);
    touches.addTargetedDelegate(&rightHalf, 0, true);

    touches.touchBegan(1, {10, 0});
    touches.touchBegan(2, {150, 0});
    // The moves come in the reverse order of the begins, so the log shows that routing goes by
    // finger id and not by who claimed first or last.
    touches.touchMoved(2, {160, 5});
    touches.touchMoved(1, {20, 5});
    touches.touchEnded(1, {30, 5});
    touches.touchMoved(2, {170, 5});
    touches.touchCancelled(2, {180, 5});
    touches.touchMoved(1, {40, 5}); // finger 1 is gone
    EXPECT_EQ(log, (Log{"left:began:1", "right:began:2", "right:moved:2", "left:moved:1", "left:ended:1",
                        "right:moved:2", "right:cancelled:2"}));
    EXPECT_EQ(right.last.location, (Vec2{180, 5}));
    // The previous location is that of the finger's last event, the move to (170, 5), not the
    // place where it began.
    EXPECT_EQ(right.last.previousLocation, (Vec2{170, 5}));
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchGetsNothingMore)
{
    Probe first("first", log, false), second("second", log);
    // Runs while finger 1 is being offered to first. The second probe would have claimed it, but
    // is gone before its turn.
    first.hook = [&] { touches.removeDelegate(&second); };
    touches.addTargetedDelegate(&first, 0, true);
    touches.addTargetedDelegate(&second, 1, true);
    touches.touchBegan(1, {0, 0});
    touches.touchEnded(1, {0, 0});
    EXPECT_EQ(log, (Log{"first:began:1"}));
}

TEST_F(TouchDispatcherTest, ClaimerRemovedMidGestureMissesTheEnd)
{
    Probe a("a", log, true), b("b", log, true);
    // Neither swallows, so both claim finger 1 and both would normally hear it move and end.
    touches.addTargetedDelegate(&a, 0, false);
    touches.addTargetedDelegate(&b, 1, false);
    a.hook = [&] {
        // The hook also runs for the began call, where removing the delegates would be too early.
        // On the move, a removes itself and b, so b misses even the move being dispatched.
        if (log.back() == "a:moved:1") {
            touches.removeDelegate(&a);
            touches.removeDelegate(&b);
        }
    };
    touches.touchBegan(1, {0, 0});
    touches.touchMoved(1, {1, 0});
    touches.addTargetedDelegate(&b, 1, false); // back, but the old finger is not its own any more
    touches.touchEnded(1, {2, 0});
    EXPECT_EQ(log, (Log{"a:began:1", "b:began:1", "a:moved:1"}));
}

// A delegate that unregisters itself as it dies, as nodes do.
class Mortal : public Probe {
  public:
    Mortal(TouchDispatcher& touches, Log& log) : Probe("mortal", log), touches_(touches) {}
    // The dispatcher was given a plain pointer, so the delegate must be taken out before its
    // memory goes.
    ~Mortal() override { touches_.removeDelegate(this); }

  private:
    TouchDispatcher& touches_;
};

TEST_F(TouchDispatcherTest, DelegateDestroyedByAnEarlierOneIsSkipped)
{
    auto mortal = std::make_unique<Mortal>(touches, log);
    Probe killer("killer", log, false), after("after", log, false);
    killer.hook = [&] { mortal.reset(); };
    touches.addTargetedDelegate(&killer, 0, false);
    // This one would claim and swallow. If it were still called after its death, its own entry
    // would appear and that of the later probe would be missing.
    touches.addTargetedDelegate(mortal.get(), 1, true);
    touches.addTargetedDelegate(&after, 2, false);
    touches.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"killer:began:1", "after:began:1"}));
}

TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchStartsWithTheNextFinger)
{
    Probe opener("opener", log, false), newcomer("newcomer", log);
    // Priority -100 puts the newcomer ahead of the opener, whose call is already running, so it is
    // not offered finger 1. It comes first for finger 2 and swallows it, which is why the opener
    // logs nothing for that finger.
    opener.hook = [&] { touches.addTargetedDelegate(&newcomer, -100, true); };
    touches.addTargetedDelegate(&opener, 0, true);
    touches.touchBegan(1, {0, 0});
    opener.hook = nullptr;
    touches.touchBegan(2, {0, 0});
    EXPECT_EQ(log, (Log{"opener:began:1", "newcomer:began:2"}));
}

TEST_F(TouchDispatcherTest, RemoveAllDelegatesDropsFingersAlreadyClaimed)
{
    Probe a("a", log);
    touches.addTargetedDelegate(&a, 0, true);
    touches.touchBegan(1, {0, 0});
    touches.removeAllDelegates();
    // Finger 1 was claimed before the removal, yet its end reaches nobody; finger 2 finds no
    // delegate at all.
    touches.touchEnded(1, {0, 0});
    touches.touchBegan(2, {0, 0});
    EXPECT_EQ(log, (Log{"a:began:1"}));
}

TEST_F(TouchDispatcherTest, FingerThatBeginsAgainCancelsItsOldGesture)
{
    Probe a("a", log);
    touches.addTargetedDelegate(&a, 0, true);
    touches.touchBegan(1, {0, 0});
    // No end came for the first gesture. Its claimer is told of a cancel before the new began, so
    // began calls stay paired with an end or a cancel.
    touches.touchBegan(1, {5, 5});
    touches.touchEnded(1, {5, 5});
    EXPECT_EQ(log, (Log{"a:began:1", "a:cancelled:1", "a:began:1", "a:ended:1"}));
}

} // namespace

namespace {

// Takes every finger but those with an odd id.
class EvenFilter : public eng::InputFilter {
  public:
    bool takesKey(const std::string&, bool) override { return false; }
    bool takesGamepadButton(eng::GamepadButton, bool) override { return false; }
    bool takesGamepadStickX(float) override { return false; }
    bool takesPointerMoved(eng::Vec2) override { return false; }
    bool takesTouch(eng::InputObserver::TouchPhase, int id, eng::Vec2) override
    {
        // Counts every event offered, taken or not, so the test can tell that the filter saw those
        // it let through.
        ++seen;
        return id % 2 == 0;
    }
    int seen = 0;
};

} // namespace

TEST_F(TouchDispatcherTest, AFilterTakesFingersBeforeAnyDelegate)
{
    Probe probe("probe", log);
    touches.addTargetedDelegate(&probe, 0, true);
    EvenFilter filter;
    touches.setFilter(&filter);
    // Two fingers with three events each make the 6 calls counted below. Finger 2 is taken each
    // time and finger 3 passes through to the probe.
    for (int id : {2, 3}) {
        touches.touchBegan(id, {1, 1});
        touches.touchMoved(id, {2, 2});
        touches.touchEnded(id, {2, 2});
    }
    EXPECT_EQ(filter.seen, 6);
    EXPECT_EQ(log, (Log{"probe:began:3", "probe:moved:3", "probe:ended:3"}));
    // Finger 4 is even and would be taken, so its arrival at the probe shows that the filter is
    // off. The filter is also a local, while the dispatcher belongs to the fixture and outlives
    // it.
    touches.setFilter(nullptr);
    touches.touchBegan(4, {1, 1});
    EXPECT_EQ(log.back(), "probe:began:4");
}
