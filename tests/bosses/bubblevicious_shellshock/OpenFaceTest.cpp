// The picture of the two bosses that open up tells a player when shots will
// hurt: the open face (the opening's last frame, or the hit flash) shows on
// exactly the steps the boss can be hurt, over a whole fight with the real
// animation lists, shots landing all through it.
#include "WaveBossWorld.h"

#include "render/SpriteFrameCache.h"

#include <string>

namespace {

template <class T> class OpenFaceTest : public WaveBossWorld<T> {
  protected:
    bool showsOpenFace(const T& b) const
    {
        using Traits = WaveBossTraits<T>;
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        return b.isFrameDisplayed(cache.getSpriteFrameByName(Traits::kOpenPicture)) ||
               b.isFrameDisplayed(cache.getSpriteFrameByName(Traits::kHitPicture));
    }
};

using WaveBosses = ::testing::Types<Bubblevicious, ShellShock>;
TYPED_TEST_SUITE(OpenFaceTest, WaveBosses);

// From the descent through two passes: a shot at the soft spot every few
// steps (the gauge kept full so the fight goes on), including shots that
// land on the window's first and last steps, so the hit flash and
// (Bubblevicious) the frozen opening meet the closing.
TYPED_TEST(OpenFaceTest, TheOpenFaceShowsExactlyWhileTheBossCanBeHurt)
{
    using Traits = WaveBossTraits<TypeParam>;
    const eng::RefPtr<TypeParam> b = this->released();
    ASSERT_TRUE(b);
    this->runSteps(Traits::kHiddenSteps + 1);
    const float pass = WaveBossWorld<TypeParam>::timetable(b->getWaypoints(), this->kOpening).passEnd;
    const int steps = BossWorld::kActivateSteps + int(2 * pass * 60) + 20;
    const eng::Vec2 soft = Traits::openHits().front().first;
    int openSteps = 0, hits = 0, mismatches = 0;
    bool wasOpen = false;
    for (int i = 0; i < steps; ++i) {
        // Every third step, and every step around the moments it opens and shuts.
        if (i % 3 == 0 || b->isVulnerable() != wasOpen) this->shotAt(b->getPosition() + soft);
        wasOpen = b->isVulnerable();
        this->setBossLife(100);
        const int damage = this->playCount("SFX_ENEMY_DAMAGE");
        this->runSteps(1);
        if (this->playCount("SFX_ENEMY_DAMAGE") > damage) ++hits;
        if (b->isVulnerable()) ++openSteps;
        if (this->showsOpenFace(*b) != b->isVulnerable() && ++mismatches <= 5) {
            ADD_FAILURE() << "step " << i << ": " << (b->isVulnerable() ? "open" : "shut")
                          << " but the picture shows it " << (this->showsOpenFace(*b) ? "open" : "shut");
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(hits, 20) << "shots landed while it was open";
    EXPECT_NEAR(openSteps, 2 * (this->kOpening - this->kOpenDelay) * 60, 4) << "two windows";
}

// The travel animation cycles from the descent on, but sets no frame while
// the opening or the closing plays or the boss is open: the picture holds.
TYPED_TEST(OpenFaceTest, TheTravelAnimationNeverCoversTheOpeningOrTheClosing)
{
    const eng::RefPtr<TypeParam> b = this->fighting();
    ASSERT_NE(b->getTravelAnim(), nullptr);
    ASSERT_TRUE(this->runUntilOpen(*b));
    for (int i = 0; i < 60 && b->isVulnerable(); ++i) {
        this->runSteps(1);
        ASSERT_TRUE(b->holdsPicture());
        for (const eng::RefPtr<eng::SpriteFrame>& frame : b->getTravelAnim()->getFrames())
            EXPECT_FALSE(b->isFrameDisplayed(frame.get())) << "step " << i << " of the window";
    }
    ASSERT_TRUE(this->runUntilShut(*b));
    // The closing holds the picture, then lets the travel animation go on.
    int held = 0;
    while (b->holdsPicture() && held < 120) {
        this->runSteps(1);
        ++held;
    }
    EXPECT_NEAR(held, this->kClosing * 60, 2);
    bool travels = false;
    for (int i = 0; i < 3 * 60 && !travels; ++i) {
        this->runSteps(1);
        for (const eng::RefPtr<eng::SpriteFrame>& frame : b->getTravelAnim()->getFrames())
            travels = travels || b->isFrameDisplayed(frame.get());
    }
    EXPECT_TRUE(travels) << "the travel animation shows again on the tour";
}

} // namespace
