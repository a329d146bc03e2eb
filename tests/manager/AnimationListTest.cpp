// Frame animations from the animation catalogue and from data lists.
#include "support/GameTestFixture.h"

#include "manager/TestDataFolder.h"
#include "render/SpriteFrame.h"
#include "render/Texture.h"

#include <string>

namespace {

using eng::PlistValue;

// Animations are built by name, either through the manager or straight from an AnimationList, and
// the tests check their frames, order, delay and start settings. SetUp puts three frames in the
// shared sprite frame cache, and most tests then write an animations.plist through a
// TestDataFolder whose comma-separated numbers pick those frames. Frames are compared by address
// with what frame() finds in the cache, so a test sees which cached object was used, not just an
// equal one. The later tests change the cache or the search folders between two asks and expect
// the next ask to follow.
class AnimationListTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        // Four pixels of four bytes each make up the 16 bytes. Pixel 0 belongs to no frame, as the
        // frames below start at x = 1, 2 and 3.
        texture_ = eng::Texture::createFromPixels(4, 1, std::vector<std::uint8_t>(16, 255));
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "animTest-" + std::to_string(i) + ".png";
            // The RefPtr from create() ends with this statement, so the frame lives on only
            // through the reference the cache holds. The name is the prefix "animTest-", the
            // number and ".png", and the lists below give just the prefix and the numbers.
            eng::SpriteFrameCache::instance().addSpriteFrame(
                eng::SpriteFrame::create(texture_.get(), {{float(i), 0}, {1, 1}}, name).get(), name);
        }
    }
    // Looks the name up afresh at each call, so after a frame is replaced this gives the
    // replacement, not the frame from SetUp.
    eng::SpriteFrame* frame(int i)
    {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName("animTest-" + std::to_string(i) + ".png");
    }
    GameManager& gm() { return *GameManager::sharedGameManager(); }

  private:
    // Held for the length of the test, so the texture outlives SetUp whether or not the frames
    // keep a reference of their own.
    eng::RefPtr<eng::Texture> texture_;
};

TEST_F(AnimationListTest, FramesFollowTheListInOrderWithRepeats)
{
    TestDataFolder data;
    data.write("animations.plist",
               PlistValue::makeDictionary({{"spin", animationEntry("0.15", "animTest-", "1,2,3,2")}}));
    const eng::RefPtr<eng::Animation> anim = gm().loadAnimation("spin");
    ASSERT_TRUE(anim);
    // "1,2,3,2" has four tokens, so there are four frames. The second 2 is an entry of its own
    // that points to the same cached frame.
    ASSERT_EQ(anim->getFrames().size(), 4u);
    EXPECT_EQ(anim->getFrames()[0].get(), frame(1));
    EXPECT_EQ(anim->getFrames()[1].get(), frame(2));
    EXPECT_EQ(anim->getFrames()[2].get(), frame(3));
    EXPECT_EQ(anim->getFrames()[3].get(), frame(2));
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.15f);
    // The entry is given a delay, a prefix and a list only, so one loop and no restoring are what
    // an animation starts with.
    EXPECT_EQ(anim->getLoops(), 1u);
    EXPECT_FALSE(anim->getRestoreOriginalFrame());
}

TEST_F(AnimationListTest, EmptyTokensAreSkippedAndAnEmptyListGivesNoFrames)
{
    TestDataFolder data;
    // ",1,,3," splits into five tokens, three of them empty, which leaves frames 1 and 3.
    data.write("animations.plist", PlistValue::makeDictionary({{"gappy", animationEntry("0.1", "animTest-", ",1,,3,")},
                                                               {"still", animationEntry("0.1", "animTest-", "")}}));
    const eng::RefPtr<eng::Animation> gappy = gm().loadAnimation("gappy");
    ASSERT_TRUE(gappy);
    ASSERT_EQ(gappy->getFrames().size(), 2u);
    EXPECT_EQ(gappy->getFrames()[1].get(), frame(3));

    const eng::RefPtr<eng::Animation> still = gm().loadAnimation("still");
    // An empty list still gives an animation, one without frames. A null answer is kept for a name
    // or a frame that can't be found.
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->getFrames().empty());
}

TEST_F(AnimationListTest, MissingNameOrFrameBuildsNothing)
{
    TestDataFolder data;
    // Frame 1 is cached but frame 9 is not. The whole animation is refused, not shortened to the
    // frames that exist.
    data.write("animations.plist", PlistValue::makeDictionary({{"broken", animationEntry("0.1", "animTest-", "1,9")}}));
    EXPECT_FALSE(gm().loadAnimation("broken"));
    EXPECT_FALSE(gm().loadAnimation("absent"));
    EXPECT_FALSE(gm().loadAnimation(nullptr));

    // The dict and the plist are not closed, so this text replaces the list with one that can't be
    // parsed. The ask must answer null, as it does for an unknown name.
    data.write("animations.plist", "<plist><dict><key>x</key>");
    EXPECT_FALSE(gm().loadAnimation("broken"));
}

// Spawns ask for the same animation again and again: each answer is an
// animation of its own, and a change to the frame cache is seen at once.
TEST_F(AnimationListTest, EachAskGivesAFreshAnimationOfTheFramesCachedNow)
{
    TestDataFolder data;
    data.write("animations.plist", PlistValue::makeDictionary({{"spin", animationEntry("0.15", "animTest-", "1,2")},
                                                               {"late", animationEntry("0.1", "animTest-", "1,4")}}));
    const eng::RefPtr<eng::Animation> first = gm().loadAnimation("spin");
    ASSERT_TRUE(first);
    // All three values differ from what the list gives (1 loop, no restoring, 0.15 s), so an
    // object or setting shared between two asks would show up in the second animation.
    first->setLoops(7);
    first->setRestoreOriginalFrame(true);
    first->setDelayPerUnit(1);
    const eng::RefPtr<eng::Animation> second = gm().loadAnimation("spin");
    ASSERT_TRUE(second);
    // The first animation is still held here, so its address can't have been used again for the
    // second.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->getLoops(), 1u);
    EXPECT_FALSE(second->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(second->getDelayPerUnit(), 0.15f);
    ASSERT_EQ(second->getFrames().size(), 2u);
    EXPECT_EQ(first->getFrames().size(), 2u);

    // A frame replaced under its name, and a missing frame that arrives.
    const eng::RefPtr<eng::Texture> other = eng::Texture::createFromPixels(1, 1, std::vector<std::uint8_t>(4, 255));
    const eng::RefPtr<eng::SpriteFrame> replacement = eng::SpriteFrame::create(other.get(), {{0, 0}, {1, 1}}, "r");
    // Frame 4 isn't cached yet. The failed ask must leave nothing behind, because the same name
    // has to build once the frame arrives.
    EXPECT_FALSE(gm().loadAnimation("late"));
    // The cache finds a frame by the name given here, not by the "r" it was created with. One
    // object now stands under both 2 and 4, so both later checks expect the same pointer.
    eng::SpriteFrameCache::instance().addSpriteFrame(replacement.get(), "animTest-2.png");
    eng::SpriteFrameCache::instance().addSpriteFrame(replacement.get(), "animTest-4.png");
    const eng::RefPtr<eng::Animation> third = gm().loadAnimation("spin");
    ASSERT_TRUE(third);
    ASSERT_EQ(third->getFrames().size(), 2u);
    EXPECT_EQ(third->getFrames()[0].get(), frame(1));
    EXPECT_EQ(third->getFrames()[1].get(), replacement.get());
    const eng::RefPtr<eng::Animation> late = gm().loadAnimation("late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->getFrames()[1].get(), replacement.get());

    // The list itself is unchanged and has built before. With the cache empty its frames are gone,
    // so the next ask gives null.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    EXPECT_FALSE(gm().loadAnimation("spin"));
}

// A list looked up ahead, as a level does when it is built, gives what an
// ask in play would: a frame replaced since, or one that has arrived since,
// is seen at the next ask.
TEST_F(AnimationListTest, AListLookedUpAheadStillFollowsTheFrameCache)
{
    TestDataFolder data;
    data.write("animations.plist", PlistValue::makeDictionary({{"spin", animationEntry("0.15", "animTest-", "1,2")},
                                                               {"late", animationEntry("0.1", "animTest-", "1,4")}}));
    const AnimationList& list = gm().animationList("animations.plist");
    list.prepare();
    const eng::RefPtr<eng::Animation> spin = list.animationNamed("spin");
    ASSERT_TRUE(spin);
    ASSERT_EQ(spin->getFrames().size(), 2u);
    EXPECT_EQ(spin->getFrames()[1].get(), frame(2));
    EXPECT_FLOAT_EQ(spin->getDelayPerUnit(), 0.15f);
    // Frame 4 is missing here even after prepare(), so preparing a list doesn't make an entry with
    // a missing frame usable.
    EXPECT_FALSE(list.animationNamed("late"));

    const eng::RefPtr<eng::Texture> other = eng::Texture::createFromPixels(1, 1, std::vector<std::uint8_t>(4, 255));
    const eng::RefPtr<eng::SpriteFrame> replacement = eng::SpriteFrame::create(other.get(), {{0, 0}, {1, 1}}, "r");
    // Prepared again before the cache changes, so whatever is looked up ahead is the old frame 2
    // and no frame 4. The asks below must still find the replacements.
    list.prepare();
    eng::SpriteFrameCache::instance().addSpriteFrame(replacement.get(), "animTest-2.png");
    eng::SpriteFrameCache::instance().addSpriteFrame(replacement.get(), "animTest-4.png");
    const eng::RefPtr<eng::Animation> replaced = list.animationNamed("spin");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->getFrames()[1].get(), replacement.get());
    const eng::RefPtr<eng::Animation> late = list.animationNamed("late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->getFrames()[1].get(), replacement.get());
}

// The shipped catalogue against the shipped sheet: the ending's crowd.
// Where a list was found is remembered, but only under the same search
// folders: a folder put in front, or taken away again, is followed.
TEST_F(AnimationListTest, ListsFollowTheSearchFolders)
{
    TestDataFolder outer;
    outer.write("animations.plist", PlistValue::makeDictionary({{"spin", animationEntry("0.1", "animTest-", "1")}}));
    // The animation is released on return, but the frame stays cached, so the raw pointer can
    // still be compared. Null stands for no animation as well as for one without frames.
    const auto firstFrame = [this] {
        const eng::RefPtr<eng::Animation> anim = gm().loadAnimation("spin");
        return anim && !anim->getFrames().empty() ? anim->getFrames()[0].get() : nullptr;
    };
    EXPECT_EQ(firstFrame(), frame(1));
    {
        // The inner folder is in force only inside this block. Its list names frame 2 where the
        // outer one names frame 1, so the frame tells which file was read.
        TestDataFolder inner;
        inner.write("animations.plist",
                    PlistValue::makeDictionary({{"spin", animationEntry("0.1", "animTest-", "2")}}));
        EXPECT_EQ(firstFrame(), frame(2));
    }
    EXPECT_EQ(firstFrame(), frame(1));
}

// No TestDataFolder is set up here, so the name is looked up in the game's own data. A missing
// entry or one missing frame would make the ask answer null.
TEST_F(AnimationListTest, ShippedCrowdAnimationBuilds)
{
    const eng::RefPtr<eng::Animation> crowd = gm().loadAnimation("crowdAnim");
    ASSERT_TRUE(crowd);
    EXPECT_FALSE(crowd->getFrames().empty());
    EXPECT_GT(crowd->getDelayPerUnit(), 0.0f);
}

} // namespace
