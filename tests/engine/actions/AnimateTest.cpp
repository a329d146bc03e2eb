/*
 * Plays frame animations on a sprite one engine step at a time and checks which frame is on show
 * and when the action ends. The fixture builds four one-pixel frames of one texture; the animation
 * uses the first three and the sprite starts on the fourth, so index 3 stands for "the frame from
 * before". Tests start an Animate, advance the clock by steps of 1/60 s and turn the displayed
 * frame back into an index.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"
#include "render/Sprite.h"
#include "render/Texture.h"

using enginetest::EngineFixture;

namespace {

class AnimateFixture : public EngineFixture {
  protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Four pixels of four bytes each make the 16 bytes; the frames differ by their rectangle,
        // not by their colour.
        texture_ = eng::Texture::createFromPixels(4, 1, std::vector<std::uint8_t>(16, 255));
        for (int i = 0; i < 4; ++i) {
            frames_.push_back(eng::SpriteFrame::create(texture_.get(), {{float(i), 0}, {1, 1}},
                                                       std::string("f").append(std::to_string(i))));
        }
        // Must be a frame that threeFrames() leaves out, or a restored frame could not be told
        // from a played one.
        sprite_ = eng::Sprite::createWithSpriteFrame(frames_[3].get());
        scene().addChild(sprite_.get());
    }

    // An animation of the first three frames, 0.1 s (6 steps) each.
    eng::RefPtr<eng::Animation> threeFrames(unsigned loops, bool restore)
    {
        auto a = eng::Animation::createWithSpriteFrames({frames_[0], frames_[1], frames_[2]}, 0.1f);
        a->setLoops(loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // The index of the frame shown after each of the next n steps.
    std::vector<int> shownForSteps(int n)
    {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            runSteps(1);
            shown.push_back(frameIndex());
        }
        return shown;
    }

    // Gives -1 when the sprite shows none of the fixture's frames.
    int frameIndex() const
    {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_[i].get())) return int(i);
        }
        return -1;
    }

    eng::RefPtr<eng::Texture> texture_;
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames_;
    eng::RefPtr<eng::Sprite> sprite_;
};

} // namespace

TEST_F(AnimateFixture, ShowsFrameKAtKTimesTheDelayAndKeepsTheLastFrame)
{
    sprite_->runAction(eng::Animate::create(threeFrames(1, false).get()).get());
    // Frame 1 is due at 0.1 s, which is step 6, so only five steps show frame 0; frame 2 follows
    // at step 12 and stays on after the end at step 18.
    const std::vector<int> expected{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(shownForSteps(19), expected);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateFixture, LoopsAndRestoresTheOriginalFrame)
{
    sprite_->runAction(eng::Animate::create(threeFrames(2, true).get()).get());
    const std::vector<int> shown = shownForSteps(36);
    EXPECT_EQ(shown[16], 2); // step 17
    EXPECT_EQ(shown[17], 0); // step 18 = 0.3 s: the second loop begins
    EXPECT_EQ(shown[35], 3); // done: the frame from before
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateFixture, ZeroLoopsPlayOnce)
{
    auto animate = eng::Animate::create(threeFrames(0, false).get());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite_->runAction(animate.get());
    runSteps(18);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateFixture, LoopCountIsReadWhileItPlays)
{
    auto animation = threeFrames(10, false);
    sprite_->runAction(eng::Animate::create(animation.get()).get());
    runSteps(20);
    // Step 20 lies in the second loop of 18 steps, so the new count moves the end to step 36:
    // still running after 15 more steps, done after 16.
    animation->setLoops(2);
    runSteps(15);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 1u);
    runSteps(1);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_EQ(frameIndex(), 2);
}

TEST_F(AnimateFixture, StoppedEarlyRestoresWhenAsked)
{
    sprite_->runAction(eng::RepeatForever::create(eng::Animate::create(threeFrames(1, true).get()).get()).get());
    // Eight steps are 0.133 s, inside the second frame's time.
    runSteps(8);
    EXPECT_EQ(frameIndex(), 1);
    sprite_->stopAllActions();
    EXPECT_EQ(frameIndex(), 3);
}

TEST_F(AnimateFixture, EmptyAnimationEndsAtOnceAndOtherNodesAreLeftAlone)
{
    sprite_->runAction(eng::Animate::create(eng::Animation::create().get()).get());
    auto plain = eng::Node::create();
    scene().addChild(plain.get());
    // A plain Node has no frame to change or restore; the action must cope with such a target.
    plain->runAction(eng::Animate::create(threeFrames(1, true).get()).get());
    runSteps(1);
    EXPECT_EQ(frameIndex(), 3);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_FALSE(eng::Animate::create(nullptr));
}
