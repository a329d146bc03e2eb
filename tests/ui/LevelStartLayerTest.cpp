// The level-start banner: the restart point and per-level flags it stores,
// the area's music and pictures, its fade and its removal at 2.5 s.
#include "UiTestFixture.h"

#include "data/UserStore.h"
#include "render/LabelBMFont.h"
#include "ui/LevelStartLayer.h"

#include <string>
#include <vector>

namespace {

// Adds a banner to a bare scene and checks what it leaves in the store, the audio log and its own
// child nodes. The restart point, the music and the pictures are all in place when addBanner()
// returns, so a test sets the manager and the store first and steps the clock only to watch the
// fade and the removal. The tests find pictures through drawn(), which flattens the banner's two
// levels of nodes.
class LevelStartLayerTest : public UiTestFixture {
  protected:
    LevelStartLayer* addBanner()
    {
        // The local reference ends with this method. The scene's own hold on its child keeps the
        // returned pointer usable, so the pointer is good only until the banner leaves the scene.
        eng::RefPtr<LevelStartLayer> banner = LevelStartLayer::create();
        if (!banner) return nullptr;
        bareScene->addChild(banner.get(), 150, 8000);
        return banner.get();
    }
    // Every node under the banner that draws: the batch's pictures and the label.
    static std::vector<eng::Node*> drawn(const eng::Node* banner)
    {
        std::vector<eng::Node*> nodes;
        for (const auto& child : banner->getChildren()) {
            // A child without children counts as a drawing node itself, which is how the label
            // gets in. A child that has children adds those instead of itself.
            if (child->getChildrenCount() == 0) nodes.push_back(child.get());
            for (const auto& grandchild : child->getChildren())
                nodes.push_back(grandchild.get());
        }
        return nodes;
    }
    static bool holdsPicture(const eng::Node* banner, const std::string& frame)
    {
        for (eng::Node* node : drawn(banner)) {
            if (shows(node, frame)) return true;
        }
        return false;
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }
};

TEST_F(LevelStartLayerTest, TheRestartPointIsStoredAndThePerLevelFlagsCleared)
{
    startBareScene();
    manager()->setCurrentAreaA(3);
    manager()->setCurrentAreaB(2);
    manager()->setCurrentScore(123450);
    manager()->setCurrentLives(4);
    manager()->setPlayingCode(true);
    const char* flags[] = {"CurrentAreaDeath", "CurrentAreaSavedAll", "CurrentAreaCompleted", "CurrentAreaKonamiCode"};
    // Set to true beforehand, so that reading false later proves the banner cleared them and not
    // that they were never set.
    for (const char* flag : flags)
        store().setBool(flag, true);

    ASSERT_NE(addBanner(), nullptr);
    // Read back from the file, as the next launch after a crash would.
    store().openAt(storeDir().string());
    EXPECT_EQ(store().getInt("RestoreAreaA"), 3);
    EXPECT_EQ(store().getInt("RestoreAreaB"), 2);
    EXPECT_EQ(store().getInt("RestoreScore"), 123450);
    EXPECT_EQ(store().getInt("RestoreLives"), 4);
    for (const char* flag : flags)
        EXPECT_FALSE(store().getBool(flag)) << flag;
    EXPECT_FALSE(manager()->getPlayingCode());
}

TEST_F(LevelStartLayerTest, EachAreaHasItsMusicPlanetAndTitle)
{
    struct Area {
        const char* music;
        const char* planet;
        const char* title;
    };
    const Area areas[] = {
        {"bgm_area1.mp4", "Moon-3.png", "Level-Title-Moon.png"},
        {"bgm_area2.mp4", "Mars-3.png", "Level-Title-Mars.png"},
        {"bgm_area3.mp4", "Asteroid-Belt-3B.png", "Level-Title-Asteroid-Belt.png"},
        {"bgm_area4.mp4", "Jupiter-3.png", "Level-Title-Jupiter.png"},
        {"bgm_area5.mp4", "Saturn-3.png", "Level-Title-Saturn.png"},
        {"bgm_area6.mp4", "Uranus-3.png", "Level-Title-Uranus.png"},
        {"bgm_area7.mp4", "Neptune-3.png", "Level-Title-Neptune.png"},
        {"bgm_area8.mp4", "Beyond-3.png", "Level-Title-Beyond.png"},
    };
    startBareScene();
    const eng::Size screen = manager()->contentSize();
    // The second number stays at 2 while the first runs from 1 to 8, so the captions expected
    // below go from "1-2" to "8-2".
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        manager()->setCurrentAreaA(i + 1);
        manager()->setCurrentAreaB(2);
        LevelStartLayer* banner = addBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(audio().currentMusic(), areas[i].music);
        EXPECT_TRUE(audio().currentMusicLoops());
        EXPECT_TRUE(holdsPicture(banner, areas[i].planet));
        EXPECT_TRUE(holdsPicture(banner, areas[i].title));
        EXPECT_TRUE(holdsPicture(banner, "Level-Icon-BG.png"));
        EXPECT_TRUE(holdsPicture(banner, "Color-Black.png"));
        const auto* label = dynamic_cast<const eng::LabelBMFont*>(banner->getChildByTag(100));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(i + 1) + "-2");
        // Bottom-left corner 18 points right of and 6 below the centre of "Level-Area.png".
        EXPECT_EQ(label->getAnchorPoint(), (eng::Vec2{0, 0}));
        // The picture's centre is at (width / 2 - 11, height / 2 + 34), which puts the label at
        // (width / 2 + 7, height / 2 + 28).
        EXPECT_EQ(label->getPosition(), (eng::Vec2{screen.width / 2 - 11 + 18, screen.height / 2 + 34 - 6}));
        // Removed before the next pass, so that two banners never share tag 8000 in the scene. The
        // pointer must not be used after this.
        banner->removeFromParent();
    }
}

TEST_F(LevelStartLayerTest, AnAreaOutsideTheGameStartsNoMusicAndShowsNoPlanet)
{
    startBareScene();
    manager()->setCurrentAreaA(9);
    LevelStartLayer* banner = addBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic), 0);
    // The black screen, the icon frame and the area caption remain.
    EXPECT_TRUE(holdsPicture(banner, "Level-Icon-BG.png"));
    // A banner for a real area draws six nodes. Without the planet and the title four are left,
    // the area number's label among them.
    EXPECT_EQ(drawn(banner).size(), 4u);
    runSeconds(3);
    // Looked up by tag, because the banner may already be destroyed. Three seconds is past the 2.5
    // s removal, which therefore happens without a valid area too.
    EXPECT_EQ(bareScene->getChildByTag(8000), nullptr);
}

TEST_F(LevelStartLayerTest, TheBlackScreenCoversTheWholeField)
{
    startBareScene();
    LevelStartLayer* banner = addBanner();
    ASSERT_NE(banner, nullptr);
    const eng::Size screen = manager()->contentSize();
    for (eng::Node* node : drawn(banner)) {
        if (!shows(node, "Color-Black.png")) continue;
        const eng::Rect box = node->boundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, 0);
        EXPECT_FLOAT_EQ(box.origin.y, 0);
        EXPECT_FLOAT_EQ(box.size.width, screen.width);
        EXPECT_FLOAT_EQ(box.size.height, screen.height);
        // Leaving at the first match keeps the failure below for the case where no node shows the
        // black picture.
        return;
    }
    ADD_FAILURE() << "no black screen";
}

TEST_F(LevelStartLayerTest, TheBannerShowsTwoSecondsFadesAndIsGoneAtTwoAndAHalf)
{
    startBareScene();
    LevelStartLayer* banner = addBanner();
    ASSERT_NE(banner, nullptr);
    // Keeps the banner and its nodes alive after it leaves the scene, so that getParent() can
    // still be asked at the end.
    const eng::RefPtr<eng::Node> hold(banner);
    const std::vector<eng::Node*> nodes = drawn(banner);
    // Black screen, icon frame, area caption, planet, title and label.
    ASSERT_EQ(nodes.size(), 6u);
    // At 60 steps a second this is step 117, just before the two-second mark.
    runSeconds(1.95);
    for (eng::Node* node : nodes)
        EXPECT_EQ(node->getOpacity(), 255);
    // Step 129, or 2.15 s: partway through the fade, so each opacity must lie strictly between the
    // two ends.
    runSeconds(0.2);
    for (eng::Node* node : nodes) {
        EXPECT_LT(node->getOpacity(), 255);
        EXPECT_GT(node->getOpacity(), 0);
    }
    // Step 138, or 2.3 s: the fade is over, but the transparent banner is still in the scene.
    runSeconds(0.15);
    for (eng::Node* node : nodes)
        EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(banner->getParent(), bareScene.get());
    // 138 steps have run, so this stops at step 149, one short of 2.5 s x 60 = 150. The single
    // step after it must remove the banner.
    runSteps(149 - 138);
    EXPECT_EQ(banner->getParent(), bareScene.get());
    runSteps(1);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(bareScene->getChildByTag(8000), nullptr);
}

TEST_F(LevelStartLayerTest, MadeWhileTheClockIsPausedItStaysEmptyAndNeverLeaves)
{
    startBareScene();
    manager()->setCurrentAreaA(2);
    // Differs from the current area 2, so a banner that stored its restart point would be noticed.
    store().setInt("RestoreAreaA", 7);
    eng::Director::instance().pause();
    LevelStartLayer* banner = addBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(store().getInt("RestoreAreaA"), 7);
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic), 0);
    EXPECT_EQ(banner->getChildrenCount(), 0u);
    // Running the clock again does not make up for the skipped start: twice the usual lifetime
    // later the banner is still there.
    eng::Director::instance().resume();
    runSeconds(5);
    EXPECT_EQ(bareScene->getChildByTag(8000), banner);
}

} // namespace
