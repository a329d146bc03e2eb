// The heads-up display: the row's layout, the gauges' frames, the labels,
// the extra life every 100,000 points and the blinking intruder sign.
#include "UiTestFixture.h"

#include "render/LabelBMFont.h"
#include "ui/HUDLayer.h"
#include "ui/HUDLayout.h"

#include <string>

namespace {

// Drives the HUD through the game manager's counters: a test sets a value, runs one step, and
// reads the picture or text that the HUD then shows. The HUD hangs in a bare scene, so no level
// changes the counters in between. Its positions come from HUDLayout, which is checked first on
// its own, for several widths and both languages, and then serves as the reference for the real
// nodes. Since the HUD acts on changes from one step to the next, the steps between two settings
// are part of each test.
class HUDLayerTest : public UiTestFixture {
  protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        hud = HUDLayer::create();
        ASSERT_TRUE(hud);
        startBareScene()->addChild(hud.get(), 200, 8500);
        runSteps(1);
    }
    void TearDown() override
    {
        // Drops the test's own reference before the base fixture takes its surroundings down.
        hud.reset();
        UiTestFixture::TearDown();
    }

    eng::Node* element(int tag) const { return hud->getChildByTag(tag); }
    std::string text(int tag) const
    {
        const auto* label = dynamic_cast<const eng::LabelBMFont*>(element(tag));
        return label != nullptr ? label->getString() : "<none>";
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }

    eng::RefPtr<HUDLayer> hud;
};

// The score caption moves by a twelfth of any added width and each further caption by about a
// sixth more: from 240 to 480 the score goes from 2 to 22, the fuel from 57 to 117 and the shields
// from 91 to 191. Positions are whole numbers, which a float holds exactly, so they are compared
// without a tolerance.
TEST(HUDLayoutTest, TheRowSpreadsSixEqualGapsAcrossTheWidth)
{
    struct Case {
        float width;
        float score, fuel, shields, astronaut, lives, area;
    };
    // Astronaut caption = x3 - 2; the spacing after the shields and the
    // astronaut captions differs for 240/256 and 286/342.
    const Case cases[] = {
        {480, 22, 117, 191, 280, 358, 427}, {240, 2, 57, 91, 141, 179, 208},   {256, 5, 62, 98, 150, 190, 221},
        {286, 8, 70, 111, 167, 211, 247},   {320, 10, 78, 125, 187, 238, 280}, {342, 11, 83, 134, 200, 254, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const HUDLayout l = HUDLayout::forScreen({c.width, 180}, false);
        EXPECT_EQ(l.scoreCaption.x, c.score);
        EXPECT_EQ(l.fuelCaption.x, c.fuel);
        EXPECT_EQ(l.shieldsCaption.x, c.shields);
        EXPECT_EQ(l.astronautCaption.x, c.astronaut);
        EXPECT_EQ(l.livesCaption.x, c.lives);
        EXPECT_EQ(l.areaCaption.x, c.area);
        // The sign and the boss gauge take no part in the spacing: one keeps to the middle, the
        // other 9 from the right edge.
        EXPECT_EQ(l.intruderSign.x, c.width / 2);
        EXPECT_EQ(l.bossGauge.x, c.width - 9);
    }
}

TEST(HUDLayoutTest, JapaneseSignsAndDigitsSitLower)
{
    struct Heights {
        float caption, scoreLabel, gauge, astronautCaption, livesCaption, areaLabel, sign, boss;
    };
    // The drop differs by element, from 2 for the captions to 9 for the boss gauge, so one common
    // offset would not do.
    const Heights english{169, 161, 163, 162, 164, 161, 159, 137};
    const Heights japanese{167, 157, 159, 160, 162, 157, 152, 128};
    for (bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        const Heights& h = ja ? japanese : english;
        const HUDLayout l = HUDLayout::forScreen({320, 180}, ja);
        EXPECT_EQ(l.scoreCaption.y, h.caption);
        EXPECT_EQ(l.areaCaption.y, h.caption);
        EXPECT_EQ(l.scoreLabel.y, h.scoreLabel);
        EXPECT_EQ(l.fuelGauge.y, h.gauge);
        EXPECT_EQ(l.shieldsGauge.y, h.gauge);
        EXPECT_EQ(l.astronautCaption.y, h.astronautCaption);
        EXPECT_EQ(l.astronautLabel.y, h.astronautCaption + 2);
        EXPECT_EQ(l.livesCaption.y, h.livesCaption);
        EXPECT_EQ(l.livesLabel.y, h.livesCaption);
        EXPECT_EQ(l.areaLabel.y, h.areaLabel);
        EXPECT_EQ(l.intruderSign.y, h.sign);
        EXPECT_EQ(l.bossGauge.y, h.boss);
    }
    const HUDLayout l = HUDLayout::forScreen({320, 180}, false);
    EXPECT_EQ(l.astronautLabel.x, l.astronautCaption.x + 14);
    EXPECT_EQ(l.livesLabel.x, l.livesCaption.x + 17);
    EXPECT_EQ(l.areaLabel.x, l.areaCaption.x + 6);
    EXPECT_EQ(l.scoreLabel.x, l.scoreCaption.x);
}

TEST_F(HUDLayerTest, TheElementsSitWhereTheLayoutPutsThemWithTheirTagsAndLayers)
{
    const HUDLayout l = HUDLayout::forScreen(manager()->contentSize(), false);
    struct Placed {
        int tag;
        eng::Vec2 position;
        int z;
    };
    const Placed placed[] = {
        {HUDLayer::kScoreLabelTag, l.scoreLabel, 1000}, {HUDLayer::kAstronautLabelTag, l.astronautLabel, 1000},
        {HUDLayer::kLivesLabelTag, l.livesLabel, 1000}, {HUDLayer::kAreaLabelTag, l.areaLabel, 1000},
        {HUDLayer::kFuelGaugeTag, l.fuelGauge, 120},    {HUDLayer::kShieldsGaugeTag, l.shieldsGauge, 120},
        {HUDLayer::kBossGaugeTag, l.bossGauge, 120},    {HUDLayer::kIntruderSignTag, l.intruderSign, 120},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.tag);
        const eng::Node* node = element(p.tag);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), p.position);
        EXPECT_EQ(node->getZOrder(), p.z);
    }
    EXPECT_FALSE(element(HUDLayer::kIntruderSignTag)->isVisible());
    EXPECT_FALSE(element(HUDLayer::kBossGaugeTag)->isVisible());
    EXPECT_EQ(element(HUDLayer::kScoreLabelTag)->getAnchorPoint(), (eng::Vec2{0, 0}));
    // The six captions are in the batch.
    const eng::Node* batch = nullptr;
    // The batch is found by its class; its own tag plays no part here.
    for (const auto& child : hud->getChildren()) {
        if (dynamic_cast<const eng::SpriteBatchNode*>(child.get()) != nullptr) batch = child.get();
    }
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 6u);
    for (const auto& caption : batch->getChildren())
        EXPECT_EQ(caption->getTag(), HUDLayer::kCaptionTag);
}

TEST_F(HUDLayerTest, GaugesShowTheirFrameIndexInSinglePrecision)
{
    struct Case {
        int value;
        int frame;
    };
    // From 10 up the frame agrees with 27 hundredths of the value, cut to a whole number: 37 gives
    // 9.99 and so 9, 50 gives 13.5 and so 13. Below that, 1 and 9 both show frame 1, so that only
    // a tank at 0 looks empty.
    const Case fuel[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {37, 9}, {50, 13}, {99, 26}, {100, 27}};
    // Here it is 44 hundredths, without a lowest frame for small values: 2 gives 0.88 and so 0, 3
    // gives 1.32 and so 1. The 0 comes last, after a full gauge, so a picture that was not redrawn
    // would be noticed.
    const Case shields[] = {{1, 0}, {2, 0}, {3, 1}, {50, 22}, {99, 43}, {100, 44}, {0, 0}};
    // One frame for each five points: 4 is still frame 0, 5 is frame 1. The frames are kept up to
    // date although this test never turns the gauge on.
    const Case boss[] = {{4, 0}, {5, 1}, {50, 10}, {100, 20}, {0, 0}};
    for (const Case& c : fuel) {
        manager()->setShuttleFuel(c.value);
        runSteps(1);
        EXPECT_TRUE(shows(element(HUDLayer::kFuelGaugeTag), "Fuel-" + std::to_string(c.frame) + ".png")) << c.value;
    }
    for (const Case& c : shields) {
        manager()->setShuttleShields(c.value);
        runSteps(1);
        EXPECT_TRUE(shows(element(HUDLayer::kShieldsGaugeTag), "Shields-" + std::to_string(c.frame) + ".png"))
            << c.value;
    }
    for (const Case& c : boss) {
        manager()->setBossLife(c.value);
        runSteps(1);
        EXPECT_TRUE(shows(element(HUDLayer::kBossGaugeTag), "Boss-Life-" + std::to_string(c.frame) + ".png"))
            << c.value;
    }
}

TEST_F(HUDLayerTest, AValueOutsideTheGaugeKeepsTheLastFrame)
{
    manager()->setShuttleFuel(50);
    runSteps(1);
    // Tells keeping from clamping: a value clamped to 0 would show Fuel-0, but the frame for 50
    // stays.
    manager()->setShuttleFuel(-5);
    runSteps(1);
    EXPECT_TRUE(shows(element(HUDLayer::kFuelGaugeTag), "Fuel-13.png"));
    manager()->setShuttleShields(250);
    runSteps(1);
    EXPECT_TRUE(shows(element(HUDLayer::kShieldsGaugeTag), "Shields-44.png"));
}

TEST_F(HUDLayerTest, LabelsShowScoreInSevenDigitsAstronautsLivesAndArea)
{
    manager()->setCurrentScore(250);
    manager()->setCurrentAstronauts(5);
    manager()->setCurrentLives(3);
    manager()->setCurrentAreaA(3);
    manager()->setCurrentAreaB(2);
    runSteps(1);
    EXPECT_EQ(text(HUDLayer::kScoreLabelTag), "0000250");
    EXPECT_EQ(text(HUDLayer::kAstronautLabelTag), "5/8");
    EXPECT_EQ(text(HUDLayer::kLivesLabelTag), "3");
    EXPECT_EQ(text(HUDLayer::kAreaLabelTag), "3-2");

    manager()->setCurrentScore(1234567);
    // The label stops at 0 where the counter goes below it.
    manager()->setCurrentLives(-1);
    manager()->setCurrentAreaB(4);
    runSteps(1);
    EXPECT_EQ(text(HUDLayer::kScoreLabelTag), "1234567");
    EXPECT_EQ(text(HUDLayer::kLivesLabelTag), "0");
    EXPECT_EQ(text(HUDLayer::kAreaLabelTag), "3-4");
}

// The HUD compares the hundred-thousands digit of the score it last saw with that of the new one
// and gives one life if they differ, however far apart they are. A change from or to 0 is left
// out, so a fresh game or a reset earns nothing.
TEST_F(HUDLayerTest, CrossingAHundredThousandPointsEarnsOneLife)
{
    struct Case {
        long long from, to;
        int lives;
    };
    const Case cases[] = {
        {99950, 100050, 1},   // across the boundary
        {0, 150000, 0},       // the first change after 0 never counts
        {100050, 199999, 0},  // within one hundred thousand
        {199999, 300000, 1},  // two boundaries in one step: the digit differs once
        {999950, 1000050, 1}, // into seven digits: 9 -> 0
        {150000, 0, 0},       // back to 0 never counts
        {250000, 150000, 1},  // going down across a boundary also differs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        manager()->setCurrentScore(0);
        runSteps(1);
        manager()->setCurrentScore(c.from);
        runSteps(1);
        // Set only once the HUD has seen the starting score, so that a life won on the way there
        // cannot count. The step to the final score is then the only one that can move the 3.
        manager()->setCurrentLives(3);
        runSteps(1);
        manager()->setCurrentScore(c.to);
        runSteps(1);
        EXPECT_EQ(manager()->getCurrentLives(), 3 + c.lives);
        // The new life must be on the label in the same step that earned it.
        EXPECT_EQ(text(HUDLayer::kLivesLabelTag), std::to_string(3 + c.lives));
    }
}

TEST_F(HUDLayerTest, TheExtraLifeRingsAndStopsAtNineLives)
{
    manager()->setCurrentScore(99950);
    manager()->setCurrentLives(9);
    // The HUD has to see 99950 in a step of its own; going straight from 0 to 100050 would earn
    // nothing.
    runSteps(1);
    manager()->setCurrentScore(100050);
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentLives(), 9);
    EXPECT_EQ(effectsPlayed("sfx_1up.wav"), 1);
}

TEST_F(HUDLayerTest, TheIntruderSignBlinksOncePerSecondWhileTheAlertIsOn)
{
    eng::Node* sign = element(HUDLayer::kIntruderSignTag);
    manager()->setIntruderAlert(true);
    runSteps(1);
    EXPECT_TRUE(sign->isVisible());
    // Shown for the first half of each second, hidden for the second half.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // At 60 steps a second this looks a quarter and three quarters of the way through each
        // cycle, well away from the moments when the sign switches.
        runSteps(15);
        EXPECT_TRUE(sign->isVisible()) << cycle;
        runSteps(30);
        EXPECT_FALSE(sign->isVisible()) << cycle;
        runSteps(15);
    }
    // The alert ends in the middle of the shown half, so the sign has to be hidden by the HUD and
    // not by its own blinking.
    runSteps(15);
    ASSERT_TRUE(sign->isVisible());
    manager()->setIntruderAlert(false);
    runSteps(1);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->numberOfRunningActions(), 0u);
    // A whole blink period more: an action still running would bring the sign back within it.
    runSteps(60);
    EXPECT_FALSE(sign->isVisible());
}

TEST_F(HUDLayerTest, TheBossGaugeFollowsTheShowFlag)
{
    eng::Node* gauge = element(HUDLayer::kBossGaugeTag);
    manager()->setShowBossLife(true);
    manager()->setBossLife(60);
    runSteps(1);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_TRUE(shows(gauge, "Boss-Life-12.png"));
    manager()->setShowBossLife(false);
    runSteps(1);
    EXPECT_FALSE(gauge->isVisible());
}

TEST_F(HUDLayerTest, NothingIsRedrawnWhileTheGameClockStands)
{
    eng::Director::instance().pause();
    manager()->setShuttleFuel(50);
    manager()->setCurrentScore(777);
    runSteps(10);
    // Still the full tank and the zero score from before the pause; the new values wait in the
    // manager and appear with the first step after it.
    EXPECT_TRUE(shows(element(HUDLayer::kFuelGaugeTag), "Fuel-27.png"));
    EXPECT_EQ(text(HUDLayer::kScoreLabelTag), "0000000");
    eng::Director::instance().resume();
    runSteps(1);
    EXPECT_TRUE(shows(element(HUDLayer::kFuelGaugeTag), "Fuel-13.png"));
    EXPECT_EQ(text(HUDLayer::kScoreLabelTag), "0000777");
}

} // namespace
