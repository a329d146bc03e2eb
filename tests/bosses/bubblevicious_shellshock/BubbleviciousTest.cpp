// The boss of area 7: a damaging hit freezes the opening that is playing.
#include "WaveBossWorld.h"

#include "render/SpriteFrameCache.h"

#include <vector>

namespace {

class BubbleviciousTest : public WaveBossWorld<Bubblevicious> {
  protected:
    static eng::SpriteFrame* frame(const char* name)
    {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }
    // An opening of the usual length whose open part flickers between the
    // open picture and the hit flash, so it shows whether it still sets frames.
    static eng::RefPtr<eng::Animation> flickeringOpening()
    {
        std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
        for (const char* name : {"Bubblevicious-Open-1.png", "Bubblevicious-Open-2.png", "Bubblevicious-Open-3.png",
                                 "Bubblevicious-Open-3.png"})
            frames.emplace_back(frame(name));
        for (int i = 0; i < 6; ++i) {
            frames.emplace_back(frame(Traits::kOpenPicture));
            frames.emplace_back(frame(Traits::kHitPicture));
        }
        return eng::Animation::createWithSpriteFrames(frames, 0.125f);
    }
    // True when some step among the next `steps`, while open, shows the flash.
    bool flickers(const Bubblevicious& b, int steps)
    {
        bool shown = false;
        for (int i = 0; i < steps && b.isVulnerable(); ++i) {
            runSteps(1);
            shown = shown || b.isFrameDisplayed(frame(Traits::kHitPicture));
        }
        return shown;
    }
};

TEST_F(BubbleviciousTest, ADamagingHitFreezesTheOpeningUntilTheNextPass)
{
    const eng::RefPtr<eng::Animation> opening = flickeringOpening();
    const eng::RefPtr<Bubblevicious> b = fighting(opening.get());
    ASSERT_TRUE(runUntilOpen(*b));
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 1u);
    EXPECT_TRUE(flickers(*b, 15)) << "the opening sets its frames";

    ASSERT_TRUE(strike(b.get()));
    EXPECT_EQ(bossLife(), 98);
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 0u);
    runSteps(12); // the hit animation, which ends on the open picture
    ASSERT_TRUE(b->isVulnerable());
    EXPECT_TRUE(b->isFrameDisplayed(frame(Traits::kOpenPicture)));
    EXPECT_FALSE(flickers(*b, 2 * 60)) << "the frozen opening sets no more frames";
    EXPECT_FALSE(b->isVulnerable()) << "though it still lasts its full time";

    ASSERT_TRUE(runUntilOpen(*b));
    EXPECT_EQ(b->getDisarmAnim()->getLoops(), 1u) << "the next pass plays it again";
    EXPECT_TRUE(flickers(*b, 15));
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
