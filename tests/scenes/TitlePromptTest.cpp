// The title's start prompt names the input in use: a touch, or the Enter key
// once the player uses keys (and on every title after that).
#include "ScenesFixture.h"

#include "render/Menu.h"
#include "render/SpriteFrameCache.h"
#include "scenes/TitleLayer.h"

namespace {

class TitlePromptTest : public ScenesFixture {
  protected:
    static bool startShows(const char* frame)
    {
        const TitleLayer* title = layer<TitleLayer>();
        const eng::Node* menu = title != nullptr ? title->getChildByTag(TitleLayer::kStartTag) : nullptr;
        const auto* start = menu != nullptr
                                ? dynamic_cast<const eng::MenuItemImage*>(menu->getChildByTag(TitleLayer::kButtonTag))
                                : nullptr;
        const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        EXPECT_NE(wanted, nullptr) << frame;
        return start != nullptr && wanted != nullptr && start->getNormalImage()->isFrameDisplayed(wanted);
    }
};

TEST_F(TitlePromptTest, AsksForATouchUntilAKeyIsPressedAndThenForEnter)
{
    start(kTitleScene);
    runSteps(1);
    EXPECT_TRUE(startShows("TitleScene-TouchToStartText.png"));
    press("Down");
    EXPECT_TRUE(startShows("TitleScene-PressEnterText.png"));

    // A new title (back from another screen) keeps asking for the key.
    start(kTitleScene);
    runSteps(1);
    EXPECT_TRUE(startShows("TitleScene-PressEnterText.png"));
    manager()->setInputInUse(InputKind::Touch);
    start(kTitleScene);
    runSteps(1);
    EXPECT_TRUE(startShows("TitleScene-TouchToStartText.png"));
}

} // namespace
