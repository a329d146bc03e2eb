#include "platform/PointerFingers.h"

#include "input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Claims every finger and writes down what reaches it: "began 1 (10,20)".
class TouchLog : public eng::TouchDelegate {
  public:
    bool onTouchBegan(eng::Touch& touch) override
    {
        record("began", touch);
        return true;
    }
    void onTouchMoved(eng::Touch& touch) override { record("moved", touch); }
    void onTouchEnded(eng::Touch& touch) override { record("ended", touch); }
    void onTouchCancelled(eng::Touch& touch) override { record("cancelled", touch); }
    std::vector<std::string> lines;

  private:
    void record(const char* what, const eng::Touch& touch)
    {
        lines.push_back(std::string(what) + " " + std::to_string(touch.id) + " (" +
                        std::to_string(int(touch.location.x)) + "," + std::to_string(int(touch.location.y)) + ")");
    }
};

class PointerFingersTest : public ::testing::Test {
  protected:
    PointerFingersTest() { dispatcher.addTargetedDelegate(&log, 0, true); }
    eng::TouchDispatcher dispatcher;
    TouchLog log;
    eng::PointerFingers fingers{dispatcher};
};

using Lines = std::vector<std::string>;

TEST_F(PointerFingersTest, TwoFingersAtOnceKeepTheirOwnIds)
{
    // Page pointer ids are large and arbitrary; the fingers are 1 and 2.
    fingers.down(37, false, {10, 20});
    fingers.down(38, false, {300, 20});
    fingers.move(37, {12, 20});
    fingers.up(38, {300, 21});
    fingers.move(37, {14, 20});
    fingers.up(37, {14, 20});
    EXPECT_EQ(log.lines, (Lines{"began 1 (10,20)", "began 2 (300,20)", "moved 1 (12,20)", "ended 2 (300,21)",
                                "moved 1 (14,20)", "ended 1 (14,20)"}));
    EXPECT_EQ(fingers.fingersDown(), 0u);
}

TEST_F(PointerFingersTest, ALiftedIdIsReusedLowestFirstAndTheMouseIsFingerZero)
{
    fingers.down(5, false, {1, 1});
    fingers.down(6, false, {2, 2});
    fingers.up(5, {1, 1});
    fingers.down(7, false, {3, 3}); // id 1 is free again
    fingers.down(1, true, {4, 4});
    EXPECT_EQ(log.lines, (Lines{"began 1 (1,1)", "began 2 (2,2)", "ended 1 (1,1)", "began 1 (3,3)", "began 0 (4,4)"}));
}

TEST_F(PointerFingersTest, PointersThatAreNotDownAreIgnored)
{
    fingers.move(9, {1, 1});
    fingers.up(9, {1, 1});
    fingers.cancel(9);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PointerFingersTest, LostReleasesAreCancelled)
{
    // A second press of a pointer still down: its release never came.
    fingers.down(4, false, {1, 1});
    fingers.down(4, false, {5, 5});
    // A second mouse pointer takes finger 0 from the first.
    fingers.down(1, true, {7, 7});
    fingers.down(2, true, {8, 8});
    EXPECT_EQ(log.lines, (Lines{"began 1 (1,1)", "cancelled 1 (1,1)", "began 1 (5,5)", "began 0 (7,7)",
                                "cancelled 0 (7,7)", "began 0 (8,8)"}));
    log.lines.clear();
    // The page was hidden: every finger down is cancelled where it was.
    fingers.releaseAll();
    EXPECT_EQ(log.lines, (Lines{"cancelled 0 (8,8)", "cancelled 1 (5,5)"}));
    EXPECT_EQ(fingers.fingersDown(), 0u);
}

} // namespace
