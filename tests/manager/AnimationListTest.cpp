// Frame animations from the animation catalogue and from data lists.
#include "support/GameTestFixture.h"

#include "manager/TestDataFolder.h"
#include "render/SpriteFrame.h"
#include "render/Texture.h"

#include <string>

namespace {

using eng::PlistValue;

class AnimationListTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        texture_ = eng::Texture::createFromPixels(4, 1, std::vector<std::uint8_t>(16, 255));
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "animTest-" + std::to_string(i) + ".png";
            eng::SpriteFrameCache::instance().addSpriteFrame(
                eng::SpriteFrame::create(texture_.get(), {{float(i), 0}, {1, 1}}, name).get(), name);
        }
    }
    eng::SpriteFrame* frame(int i)
    {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName("animTest-" + std::to_string(i) + ".png");
    }
    GameManager& gm() { return *GameManager::sharedGameManager(); }

  private:
    eng::RefPtr<eng::Texture> texture_;
};

TEST_F(AnimationListTest, FramesFollowTheListInOrderWithRepeats)
{
    TestDataFolder data;
    data.write("animations.plist",
               PlistValue::makeDictionary({{"spin", animationEntry("0.15", "animTest-", "1,2,3,2")}}));
    const eng::RefPtr<eng::Animation> anim = gm().loadAnimation("spin");
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->getFrames().size(), 4u);
    EXPECT_EQ(anim->getFrames()[0].get(), frame(1));
    EXPECT_EQ(anim->getFrames()[1].get(), frame(2));
    EXPECT_EQ(anim->getFrames()[2].get(), frame(3));
    EXPECT_EQ(anim->getFrames()[3].get(), frame(2));
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.15f);
    EXPECT_EQ(anim->getLoops(), 1u);
    EXPECT_FALSE(anim->getRestoreOriginalFrame());
}

TEST_F(AnimationListTest, EmptyTokensAreSkippedAndAnEmptyListGivesNoFrames)
{
    TestDataFolder data;
    data.write("animations.plist", PlistValue::makeDictionary({{"gappy", animationEntry("0.1", "animTest-", ",1,,3,")},
                                                               {"still", animationEntry("0.1", "animTest-", "")}}));
    const eng::RefPtr<eng::Animation> gappy = gm().loadAnimation("gappy");
    ASSERT_TRUE(gappy);
    ASSERT_EQ(gappy->getFrames().size(), 2u);
    EXPECT_EQ(gappy->getFrames()[1].get(), frame(3));

    const eng::RefPtr<eng::Animation> still = gm().loadAnimation("still");
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->getFrames().empty());
}

TEST_F(AnimationListTest, MissingNameOrFrameBuildsNothing)
{
    TestDataFolder data;
    data.write("animations.plist", PlistValue::makeDictionary({{"broken", animationEntry("0.1", "animTest-", "1,9")}}));
    EXPECT_FALSE(gm().loadAnimation("broken"));
    EXPECT_FALSE(gm().loadAnimation("absent"));
    EXPECT_FALSE(gm().loadAnimation(nullptr));

    data.write("animations.plist", "<plist><dict><key>x</key>");
    EXPECT_FALSE(gm().loadAnimation("broken"));
}

// The shipped catalogue against the shipped sheet: the ending's crowd.
TEST_F(AnimationListTest, ShippedCrowdAnimationBuilds)
{
    const eng::RefPtr<eng::Animation> crowd = gm().loadAnimation("crowdAnim");
    ASSERT_TRUE(crowd);
    EXPECT_FALSE(crowd->getFrames().empty());
    EXPECT_GT(crowd->getDelayPerUnit(), 0.0f);
}

} // namespace
