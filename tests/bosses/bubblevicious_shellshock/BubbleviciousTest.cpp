// The boss of area 7: a damaging hit freezes the opening that is playing.
#include "WaveBossWorld.h"

namespace {

class BubbleviciousTest : public WaveBossWorld<Bubblevicious> {
  protected:
    // True when some step among the next `steps` shows the open picture.
    bool showsOpenPicture(const Bubblevicious& b, int steps)
    {
        eng::SpriteFrame* open = eng::SpriteFrameCache::instance().getSpriteFrameByName(Traits::kOpenPicture);
        bool shown = false;
        // The search ends with the opening, so a picture shown after the boss closes does not
        // count. It can therefore use up fewer steps than asked for.
        for (int i = 0; i < steps && b.isVulnerable(); ++i) {
            runSteps(1);
            shown = shown || b.isFrameDisplayed(open);
        }
        return shown;
    }
};

TEST_F(BubbleviciousTest, ADamagingHitFreezesTheOpeningUntilTheNextPass)
{
    const eng::RefPtr<Bubblevicious> b = fighting();
    ASSERT_TRUE(runUntilOpen(*b));
    ASSERT_NE(b->getDisarmAnim(), nullptr);
    // The loop count tells the two states apart: 1 while the opening plays, 0 once a hit has
    // frozen it.
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 1u);
    EXPECT_TRUE(showsOpenPicture(*b, 15)) << "the opening sets its frames over the travel animation";

    ASSERT_TRUE(strike(b.get()));
    EXPECT_EQ(bossLife(), 98);
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 0u);
    runSteps(12); // the hit animation
    ASSERT_TRUE(b->isVulnerable());
    // The 120 steps are an upper limit: the helper returns when the opening runs out, which the
    // next check relies on. A hit stops the frames but not the time the boss stays vulnerable.
    EXPECT_FALSE(showsOpenPicture(*b, 2 * 60)) << "the frozen opening sets no more frames";
    EXPECT_FALSE(b->isVulnerable()) << "though it still lasts its full time";

    ASSERT_TRUE(runUntilOpen(*b));
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 1u) << "the next pass plays it again";
    EXPECT_TRUE(showsOpenPicture(*b, 15));
}

TEST_F(BubbleviciousTest, ItsTravelAnimationPlaysTwiceOverFromTheDescentOn)
{
    const eng::RefPtr<Bubblevicious> b = released();
    ASSERT_NE(b->getTravelAnim(), nullptr);
    // Runs out the hidden time, so that the loop count is read as the descent begins.
    runSteps(WaveBossTraits<Bubblevicious>::kHiddenSteps);
    EXPECT_EQ(b->getTravelAnim()->getLoops(), 2u);
}

} // namespace
