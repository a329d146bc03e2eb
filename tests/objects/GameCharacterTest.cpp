// The shared object model: what a fresh object starts with, the difference
// between storing a state and changing into it, and per-class animation lists.
#include "support/GameTestFixture.h"

#include "manager/TestDataFolder.h"
#include "objects/GameCharacter.h"
#include "render/SpriteFrame.h"
#include "render/Texture.h"

#include <string>
#include <vector>

namespace {

// Exercises the shared character base through a probe subclass that exposes its screen size and
// logs state changes, then checks how animations are built from per-class lists. The animation
// fixture registers three one-pixel frames in the shared sprite frame cache before each test, so a
// list can name them by number and a result can be compared with them by pointer. Lists are
// written through a TestDataFolder before the loader is called; the last test writes none.
class ProbeCharacter : public GameCharacter {
  public:
    static eng::RefPtr<ProbeCharacter> create() { return eng::createWithInit<ProbeCharacter>(); }
    // Records the call and does not forward to the base, so on a probe changeState leaves the
    // stored state as it was.
    void changeState(CharacterStates s) override { changes.push_back(s); }
    [[nodiscard]] eng::Size playField() const { return screenSize; }
    std::vector<CharacterStates> changes;
};

class GameCharacterTest : public GameTestFixture {};

TEST_F(GameCharacterTest, FreshCharacterIsActiveDefaultKindAndAllZero)
{
    eng::Director::instance().setWinSizeInPixels({1024, 768});
    const eng::RefPtr<ProbeCharacter> c = ProbeCharacter::create();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->getIsActive());
    EXPECT_FALSE(c->getReactsToScreenBoundaries());
    EXPECT_EQ(c->getGameObjectTypeValue(), kObjectTypeDefault);
    EXPECT_EQ(c->getPositionTag(), 0);
    EXPECT_EQ(c->getOffsetTag(), 0);
    EXPECT_EQ(c->getPixelSpeed(), 0);
    EXPECT_EQ(c->getDamagePower(), 0);
    EXPECT_EQ(c->getCharacterHealth(), 0);
    EXPECT_EQ(c->getCharacterScoreValue(), 0);
    EXPECT_EQ(c->getCharacterState(), kStateIdle);
    // A quarter of the 1024 by 768 window on each axis, so screenSize is not the raw pixel size.
    EXPECT_EQ(c->playField(), (eng::Size{256, 192}));
}

TEST_F(GameCharacterTest, StoringAStateRunsNoStateLogic)
{
    const eng::RefPtr<ProbeCharacter> c = ProbeCharacter::create();
    ASSERT_TRUE(c);
    c->setCharacterState(kStateLevelCleared);
    EXPECT_EQ(c->getCharacterState(), kStateLevelCleared);
    // The probe's override would have logged a call, so an empty list shows that the setter did
    // not go through changeState.
    EXPECT_TRUE(c->changes.empty());
    EXPECT_EQ(c->numberOfRunningActions(), 0u);

    // Proves that the probe does log, without which the empty list above would mean nothing.
    c->changeState(kStateDead);
    EXPECT_EQ(c->changes, std::vector<CharacterStates>{kStateDead});
}

class ClassAnimationListTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        // Twelve bytes are three pixels of four bytes each, all at 255.
        texture_ = eng::Texture::createFromPixels(3, 1, std::vector<std::uint8_t>(12, 255));
        // Names count from 1 but pixels from 0: probeTravel-3.png is the pixel at x = 2.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "probeTravel-" + std::to_string(i) + ".png";
            eng::SpriteFrameCache::instance().addSpriteFrame(
                eng::SpriteFrame::create(texture_.get(), {{float(i - 1), 0}, {1, 1}}, name).get(), name);
        }
    }
    static eng::SpriteFrame* frame(int i)
    {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName("probeTravel-" + std::to_string(i) + ".png");
    }

  private:
    eng::RefPtr<eng::Texture> texture_;
};

TEST_F(ClassAnimationListTest, NamedAnimationComesFromTheClassList)
{
    TestDataFolder data;
    data.write("probe.plist",
               eng::PlistValue::makeDictionary({{"travelAnim", animationEntry("0.2", "probeTravel-", "1,2,3,2")}}));
    // The shared catalogue must not be consulted for a class animation.
    data.write("animations.plist",
               eng::PlistValue::makeDictionary({{"travelAnim", animationEntry("0.5", "probeTravel-", "3")}}));

    const eng::RefPtr<eng::Animation> anim = loadPlistForAnimationWithName("travelAnim", "probe");
    ASSERT_TRUE(anim);
    // The list "1,2,3,2" keeps its repeat, so index 3 is frame 2 again. The shared catalogue's
    // entry would give one frame and a delay of 0.5 instead.
    ASSERT_EQ(anim->getFrames().size(), 4u);
    EXPECT_EQ(anim->getFrames()[0].get(), frame(1));
    EXPECT_EQ(anim->getFrames()[3].get(), frame(2));
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.2f);
}

TEST_F(ClassAnimationListTest, MissingListNameOrArgumentsBuildNothing)
{
    TestDataFolder data;
    // This entry is valid, so each call below fails only because of the one argument that differs
    // from "travelAnim" and "probe".
    data.write("probe.plist",
               eng::PlistValue::makeDictionary({{"travelAnim", animationEntry("0.2", "probeTravel-", "1")}}));
    EXPECT_FALSE(loadPlistForAnimationWithName("deathAnim", "probe"));
    EXPECT_FALSE(loadPlistForAnimationWithName("travelAnim", "nosuchclass"));
    EXPECT_FALSE(loadPlistForAnimationWithName(nullptr, "probe"));
    EXPECT_FALSE(loadPlistForAnimationWithName("travelAnim", nullptr));
}

// The shipped list of one class against the shipped sheet.
TEST_F(ClassAnimationListTest, ShippedGliderListHoldsItsThreeAnimations)
{
    for (const char* name : {"deathAnim", "hitAnim", "travelAnim"}) {
        SCOPED_TRACE(name);
        const eng::RefPtr<eng::Animation> anim = loadPlistForAnimationWithName(name, "glider");
        // Stops the test at the first animation that is missing, before the pointer is used; the
        // trace tells which name it was.
        ASSERT_TRUE(anim);
        EXPECT_FALSE(anim->getFrames().empty());
    }
}

} // namespace
